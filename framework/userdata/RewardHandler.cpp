#include "framework/userdata/RewardHandler.h"

#include "framework/features/CurrencySetting.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/userdata/UserInventory.h"

void RewardHandler::RegisterApplier(RewardType type, std::shared_ptr<IRewardApplier> rewardApplier) {
    appliers[type] = std::move(rewardApplier);
}

void RewardHandler::Apply(const std::vector<RewardConfig>& rewards) {
    for (const RewardConfig& reward : rewards) {
        auto it = appliers.find(reward.type);
        if (it != appliers.end() && it->second)
            it->second->Apply(reward);
        else
            ApplyDefault(reward);
    }
    if (currencyUpdated)
        if (UserCurrency* u = UserCurrency::Ins()) u->Save();
    if (itemUpdated)
        if (UserInventory* u = UserInventory::Ins()) u->Save();
}

void RewardHandler::ApplyDefault(const RewardConfig& reward) {
    if (reward.type == RewardType::Item) {
        if (UserInventory* u = UserInventory::Ins()) u->AddItem(reward.rewardId, static_cast<int>(reward.amount));
        itemUpdated = true;
    } else if (reward.type == RewardType::Currency) {
        CurrencyConfig* config = reward.GetCurrencyConfig();
        UserCurrency* u = UserCurrency::Ins();
        Currency* balance = config && u ? u->Get(config->name) : nullptr;
        if (!balance) return;
        balance->AddValue(reward.amount, false);
        balance->Notify();
        currencyUpdated = true;
    }
}
