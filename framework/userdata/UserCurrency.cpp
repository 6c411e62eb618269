/*
 * Holds the balances as owned, polymorphic objects while storing them as a map of plain Currency
 * values. Reflect converts between the two forms and picks the object type from the configuration
 * when reading. OnLoad then reconciles the result with CurrencySetting, correcting ids and adding
 * balances that are configured but not stored. Get and Gold hand out pointers to objects that the
 * list keeps owning.
 */
#include "framework/userdata/UserCurrency.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/platform/PageState.h"
#include "framework/features/CurrencySetting.h"
#include "framework/userdata/BigCurrency.h"
#include "framework/userdata/LocalData.h"

UserCurrency* UserCurrency::Ins() { return LocalData::Get<UserCurrency>(); }

void UserCurrency::Reflect(eng::Fields& f) {
    if (f.writing()) {
        std::map<std::string, Currency> plain;
        // Copying through the base type keeps just the Currency part of a BigCurrency; its
        // bigValue is built again from the stored value on reading.
        for (const auto& [key, c] : list) plain.emplace(key, *c);
        f("list", plain);
    } else if (f.reading()) {
        std::map<std::string, Currency> plain;
        f("list", plain);
        // Clearing destroys the old objects, so a pointer obtained from Get before a read must not
        // be used after it.
        list.clear();
        CurrencySetting* setting = CurrencySetting::Ins();
        for (auto& [key, c] : plain) {
            CurrencyConfig* config = setting ? setting->Find(c.id) : nullptr;
            std::unique_ptr<Currency> made;
            // Without a setting, or with an id it doesn't know, the balance is read as a plain
            // Currency and not dropped.
            if (config && config->type == CurrencyType::BigCurrency) {
                auto big = std::make_unique<BigCurrency>(*config);
                big->bigValue = BigNumber(c.value);
                made = std::move(big);
            } else {
                made = std::make_unique<Currency>();
            }
            made->id = c.id;
            made->name = c.name;
            made->value = c.value;
            list.emplace(key, std::move(made));
        }
    }
}

void UserCurrency::OnLoad() {
    CurrencySetting* setting = CurrencySetting::Ins();
    for (auto& [key, c] : list) {
        if (c->value < 0) {
            eng::Debug::LogWarning("UserCurrency: the stored balance of \"" + key + "\" was negative (" +
                                   eng::ToText(c->value) + "); it is 0 now");
            c->value = 0;
        }
        if (c->Config()) continue;
        // The map key serves as the second way to find the configuration: a balance stored under a
        // known name with id 3 takes id 7 if that name is now configured with 7.
        if (CurrencyConfig* byName = setting ? setting->Find(key) : nullptr) {
            eng::Debug::LogWarning(eng::Format("UserCurrency: \"{0}\" was stored with id {1}; it is {2} now", key,
                                               c->id, byName->id));
            c->id = byName->id;
        } else {
            eng::Debug::LogWarning(eng::Format("UserCurrency: \"{0}\" (id {1}) is no longer configured; kept as stored",
                                               key, c->id));
        }
    }
    if (setting) {
        for (const CurrencyConfig& config : setting->currencies) {
            // A stored balance wins over the configuration; only absent names get a new object.
            if (list.count(config.name)) continue;
            if (config.type == CurrencyType::Currency)
                list.emplace(config.name, std::make_unique<Currency>(config));
            else if (config.type == CurrencyType::BigCurrency)
                list.emplace(config.name, std::make_unique<BigCurrency>(config));
        }
    }
    // Published last, so the page state gets the balance after the corrections above.
    if (const Currency* gold = Get("Gold")) eng::PageState::Set("balance", gold->value);
}

Currency* UserCurrency::Get(const std::string& name) const {
    auto it = list.find(name);
    return it == list.end() ? nullptr : it->second.get();
}

Currency* UserCurrency::Gold() {
    UserCurrency* u = Ins();
    // Null both when the store is gone and when no balance has that name, so callers have to
    // check.
    return u ? u->Get("Gold") : nullptr;
}
