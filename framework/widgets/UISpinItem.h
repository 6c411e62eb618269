#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
class Image;
}  // namespace eng
class UISpinController;
class SpinItemConfig;

// One segment of a prize wheel; its own rotation gives its place on the wheel.
class UISpinItem : public eng::Behaviour {
public:
    eng::Ref<UISpinController> spinController;
    eng::Ref<eng::Text> amountText;
    eng::Ref<eng::Text> unitText;
    eng::Ref<eng::Image> icon;
    int spinItemId = -1;
    float Multiply = 1.0f;

    // The prize shown, or null without a controller or a matching prize.
    SpinItemConfig* Config() const;
    void UpdateUI();
    void SetMultiplyValue(float value);

    void OnEnable() override;
    void Reflect(eng::Fields& f) override;
};
