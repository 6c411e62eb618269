/*
 * Rejects configuration that refers to an unknown currency or item by throwing, so a normal return
 * means the reference was found. The caller supplies the file and path, which only serve to locate
 * the error.
 */
#include "framework/features/RewardValidation.h"

#include "engine/core/ContentError.h"
#include "framework/features/CurrencySetting.h"
#include "framework/features/ItemSetting.h"

void RewardValidation::CheckReward(const RewardConfig& reward, const std::string& file, const std::string& path) {
    if (reward.type == RewardType::Currency) {
        CurrencySetting* s = CurrencySetting::Ins();
        // A setting that isn't there counts as a failed lookup. For the path
        // "spins[0].spinItems[2].reward" the error names "spins[0].spinItems[2].reward.rewardId".
        if (!s || !s->Find(reward.rewardId))
            throw eng::ContentError(file, path + ".rewardId",
                                    "the id of a configured currency (got " + std::to_string(reward.rewardId) + ")");
    } else if (reward.type == RewardType::Item) {
        ItemSetting* s = ItemSetting::Ins();
        if (!s || !s->Find(reward.rewardId))
            throw eng::ContentError(file, path + ".rewardId",
                                    "the id of a configured item (got " + std::to_string(reward.rewardId) + ")");
    }
}

// Here path already ends with the field's own name and goes into the error unchanged.
void RewardValidation::CheckCurrencyName(const std::string& name, const std::string& file, const std::string& path) {
    CurrencySetting* s = CurrencySetting::Ins();
    if (!s || !s->Find(name)) throw eng::ContentError(file, path, "a configured currency name (got \"" + name + "\")");
}
