#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

// Switches a group of buttons between their normal look and a greyed-out, non-interactive one.
class UIGraphicButtonControl : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::Button>> listButton;
    std::vector<eng::Ref<eng::Button>> listUIButton;
    std::vector<eng::Ref<eng::Image>> listImage;
    std::vector<eng::Ref<eng::Text>> listText;

    void GrayscaleButton();
    void NormalButton();

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    void Apply(bool enabled, const char* shader, float alpha);
};
