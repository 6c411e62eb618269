/*
 * Turns lists of rewards into changes of balances and inventory and gets them stored as one
 * change. Apply sends each reward to the applier registered for its type, or to ApplyDefault, and
 * then saves the records whose flags are set. A delayed prize takes a longer path: Promise stores
 * it under a ticket, and Settle later removes that entry and passes its rewards to Apply.
 * SettleEarlierRuns does the same for entries that were read from storage.
 */
#include "framework/userdata/RewardHandler.h"

#include <algorithm>
#include <climits>

#include "engine/core/Debug.h"
#include "framework/features/CurrencySetting.h"
#include "framework/userdata/LocalData.h"
#include "framework/userdata/PendingRewards.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/userdata/UserInventory.h"

void RewardHandler::RegisterApplier(RewardType type, std::shared_ptr<IRewardApplier> rewardApplier) {
    appliers[type] = std::move(rewardApplier);
}

void RewardHandler::Apply(const std::vector<RewardConfig>& rewards) {
    LocalData::Transaction commit;
    for (const RewardConfig& reward : rewards) {
        auto it = appliers.find(reward.type);
        // A type registered with a null applier counts as unregistered and gets the default
        // payout.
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

int RewardHandler::Promise(const std::vector<RewardConfig>& rewards) {
    PendingRewards* p = PendingRewards::Ins();
    if (!p) return 0;
    // The increment comes first, so with lastTicket 4 the new entry and the returned ticket are
    // both 5. The third field keeps its default false, which makes SettleEarlierRuns pass over
    // promises of this run.
    p->pending.push_back({++p->lastTicket, rewards});
    p->Save();
    return p->lastTicket;
}

void RewardHandler::Settle(int ticket) {
    PendingRewards* p = PendingRewards::Ins();
    if (!p) return;
    auto it = std::find_if(p->pending.begin(), p->pending.end(), [ticket](const auto& e) { return e.ticket == ticket; });
    if (it == p->pending.end()) return;
    // The rewards are moved out first because the erase destroys the entry that holds them.
    const std::vector<RewardConfig> rewards = std::move(it->rewards);
    p->pending.erase(it);
    // Apply opens a nested transaction, so this outer one makes the removal and the payout a
    // single commit.
    LocalData::Transaction commit;
    p->Save();
    Apply(rewards);
}

void RewardHandler::SettleEarlierRuns() {
    PendingRewards* p = PendingRewards::Ins();
    if (!p) return;
    // Tickets are collected first because Settle erases from pending, which would invalidate an
    // iteration over it.
    std::vector<int> tickets;
    for (const auto& e : p->pending)
        if (e.fromEarlierRun) tickets.push_back(e.ticket);
    if (tickets.empty()) return;
    eng::Debug::LogWarning("RewardHandler: paying " + std::to_string(tickets.size()) +
                           " prize(s) that an earlier run ended before paying");
    LocalData::Transaction commit;
    for (int t : tickets) Settle(t);
}

void RewardHandler::ApplyDefault(const RewardConfig& reward) {
    if (reward.type == RewardType::Item) {
        // Amounts can come from a stored promise, so they are brought into range before the cast.
        const double amount = std::clamp(reward.amount, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
        if (UserInventory* u = UserInventory::Ins()) u->AddItem(reward.rewardId, static_cast<int>(amount));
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
