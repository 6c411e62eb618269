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
    void Apply(const std::vector<RewardConfig>& rewards);

private:
    void ApplyDefault(const RewardConfig& reward);
    std::map<RewardType, std::shared_ptr<IRewardApplier>> appliers;
};
