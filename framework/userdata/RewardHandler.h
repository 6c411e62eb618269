#pragma once
#include <map>
#include <memory>
#include <vector>

#include "framework/features/RewardConfig.h"
#include "framework/foundation/SingletonMono.h"

// Pays reward lists into the balances and the inventory and writes the changed records.
class RewardHandler : public SingletonMono<RewardHandler> {
public:
    // A custom payout for one reward type.
    class IRewardApplier {
    public:
        virtual ~IRewardApplier() = default;
        virtual void Apply(const RewardConfig& reward) = 0;
    };

    // Set once a reward changed a currency (or an item); never reset, so every later
    // Apply writes that record again.
    bool currencyUpdated = false;
    bool itemUpdated = false;

    void RegisterApplier(RewardType type, std::shared_ptr<IRewardApplier> rewardApplier);
    // Pays the rewards and writes the changed records as one commit.
    void Apply(const std::vector<RewardConfig>& rewards);

    // A prize decided now and paid later: stored at once (in the caller's transaction, with what
    // the player gave for it), so that a run killed before the payout pays it at the next start.
    // Returns the ticket for Settle.
    int Promise(const std::vector<RewardConfig>& rewards);
    // Pays a promised prize and forgets it, in one commit; an unknown ticket pays nothing.
    void Settle(int ticket);
    // Pays the prizes that earlier runs promised and never paid (at start).
    void SettleEarlierRuns();

private:
    void ApplyDefault(const RewardConfig& reward);
    std::map<RewardType, std::shared_ptr<IRewardApplier>> appliers;
};
