/*
 * Checks the loaded wheels entry by entry and finds them by id. The paths built on the way, such
 * as "spins[0].cost.currency", point an error at its entry, and the first bad entry ends the check
 * by throwing.
 */
#include "framework/features/SpinSetting.h"

#include "framework/features/RewardValidation.h"

void SpinSetting::OnLoaded() {
    const std::string file = "SpinSetting.json";
    for (size_t s = 0; s < spins.size(); ++s) {
        const SpinConfig& spin = spins[s];
        const std::string path = "spins[" + std::to_string(s) + "]";
        // With watchAd set, the currency of cost may be empty or unknown.
        if (!spin.watchAd) RewardValidation::CheckCurrencyName(spin.cost.currency, file, path + ".cost.currency");
        for (size_t i = 0; i < spin.spinItems.size(); ++i)
            RewardValidation::CheckReward(spin.spinItems[i].reward, file,
                                          path + ".spinItems[" + std::to_string(i) + "].reward");
    }
}

SpinConfig* SpinSetting::Find(int spinId) { return BaseData::FindById(spins, spinId); }
