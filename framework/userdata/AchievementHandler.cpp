/*
 * Feeds currency balances and item amounts into the achievements that require them. Init
 * subscribes to both records and pushes their current values once; after that OnNotify picks a
 * handler by the record's type, and the handler turns each scope into a currency or item whose
 * value goes to the matching active achievements.
 */
#include "framework/userdata/AchievementHandler.h"

#include <charconv>

#include "framework/features/CurrencySetting.h"
#include "framework/features/ItemSetting.h"
#include "framework/userdata/LocalData.h"
#include "framework/userdata/UserAchievement.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/userdata/UserInventory.h"

// The handlers are registered before subscribing, so a notification from either record already
// finds its entry.
void AchievementHandler::Init() {
    handlers[std::type_index(typeid(UserCurrency))] = [this](const auto& s) { HandleUserCurrencyChanged(s); };
    handlers[std::type_index(typeid(UserInventory))] = [this](const auto& s) { HandleUserInventoryChanged(s); };
    if (UserCurrency* currency = UserCurrency::Ins()) {
        currency->Subcribe(this, {});
        for (const auto& [name, c] : currency->list) UpdateValueProgress(*c);
    }
    if (UserInventory* inventory = UserInventory::Ins()) {
        inventory->Subcribe(this, {});
        for (const auto& [id, item] : inventory->items) UpdateValueProgress(item);
    }
}

void AchievementHandler::OnDestroy() {
    // The records outlive scene objects: leave them no dangling observer.
    if (LocalData* store = LocalData::Ins()) {
        for (const auto& [id, data] : store->userDatas()) data->Unsubcribe(this);
    }
    SingletonMono<AchievementHandler>::OnDestroy();
}

void AchievementHandler::OnNotify(IObservable* data, const std::vector<std::string>& scopes) {
    if (!data) return;
    // typeid gives the object's exact runtime type, so a class derived from a watched record would
    // not match; unmatched records are ignored.
    auto it = handlers.find(std::type_index(typeid(*data)));
    if (it != handlers.end()) it->second(scopes);
}

void AchievementHandler::HandleUserCurrencyChanged(const std::vector<std::string>& scopes) {
    UserCurrency* currency = UserCurrency::Ins();
    if (!currency) return;
    for (const std::string& scope : scopes)
        if (Currency* c = currency->Get(scope)) UpdateValueProgress(*c);
}

void AchievementHandler::HandleUserInventoryChanged(const std::vector<std::string>& scopes) {
    UserInventory* inventory = UserInventory::Ins();
    if (!inventory) return;
    for (const std::string& scope : scopes) {
        int id = 0;
        const auto [end, ec] = std::from_chars(scope.data(), scope.data() + scope.size(), id);
        // The whole scope must be a number that fits an int: "12" passes, while "", "12a" and an
        // overflowing value are skipped.
        if (ec != std::errc() || end != scope.data() + scope.size()) continue;
        if (Item* item = inventory->Find(id)) UpdateValueProgress(*item);
    }
}

void AchievementHandler::UpdateValueProgress(const Currency& currency) {
    UserAchievement* achievements = UserAchievement::Ins();
    if (!achievements) return;
    for (Achievement* a : achievements->FindAllActiveByRequire(RequireType::UserCurrency, currency.id)) {
        // UpdateProgress keeps the higher value, so spending never lowers progress: at 500, a
        // balance of 300 leaves it at 500. Observers are notified even when nothing rose.
        a->UpdateProgress(currency.Value());
        a->Notify();
    }
}

void AchievementHandler::UpdateValueProgress(const Item& item) {
    UserAchievement* achievements = UserAchievement::Ins();
    if (!achievements) return;
    for (Achievement* a : achievements->FindAllActiveByRequire(RequireType::UserItem, item.id)) {
        a->UpdateProgress(item.amount);
        a->Notify();
    }
}
