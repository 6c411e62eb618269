#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
class Image;
}  // namespace eng
class SpinItemConfig;
class UIReward;

// One row of the prize list: icon, name, description, what it pays and shown chance.
class UISpinInfo : public eng::Behaviour {
public:
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> nameText;
    eng::Ref<eng::Text> descriptionText;
    eng::Ref<eng::Text> percentText;
    eng::Ref<UIReward> reward;

    void SetData(const SpinItemConfig& data);
    void Reflect(eng::Fields& f) override;
};
