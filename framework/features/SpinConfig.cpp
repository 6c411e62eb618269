/*
 * Searches a wheel's prizes by id or by size.
 */
#include "framework/features/SpinConfig.h"

SpinItemConfig* SpinConfig::Find(int itemId) { return FindById(spinItems, itemId); }

bool SpinConfig::IsBigReward(int itemId) const {
    const SpinItemConfig* top = nullptr;
    double best = 0.0;
    for (const auto& s : spinItems) {
        // Strict, so amounts 5, 20, 20 keep the second prize; currency and item amounts are
        // compared as plain numbers.
        if (s.reward.amount > best) {
            best = s.reward.amount;
            top = &s;
        }
    }
    return top && top->id == itemId;
}
