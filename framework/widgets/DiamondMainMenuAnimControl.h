#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace eng {
class Transform;
}
class SfxPlayer;
class UICurrency;

// Diamonds that burst out, pulse one after another and fly to a target (the diamond counter).
class DiamondMainMenuAnimControl : public eng::Behaviour {
public:
    eng::Vector3 baseScale{0.8f, 0.8f, 0.8f};
    // The counter the diamonds fly to: it counts up from the old balance as they arrive.
    eng::Ref<UICurrency> uiCurrency;
    eng::Ref<SfxPlayer> soundReward;
    float minRange = -150.0f;
    float maxRange = 150.0f;
    std::vector<eng::Ref<eng::Transform>> listDiamond;
    eng::Vector3 outlineTopleft{-3.75f, 6.67f, 0.0f};
    // Called when a diamond arrives, with the fraction of diamonds arrived so far.
    std::function<void(float)> onDiamondArrived;

    void Awake() override;
    void ActionMoveAnimation(eng::Transform* target, bool doScale, std::function<void()> onDone);
    void ActionDisappearAnimation(std::function<void()> callback);

    void Reflect(eng::Fields& f) override;

private:
    // Steps shared by both animations: the burst, then the staggered pulse; `next` runs per diamond.
    void Spread(std::function<void(eng::Transform*, int arrival)> next);
    void Rest(eng::Transform* d, bool resetScale);
    int count_ = 0;
};
