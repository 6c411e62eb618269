/*
 * Holds a tab label's look, its link to a panel and its selected state, which the drawing code
 * applies to the button and caption. The owner sets onClick to hear about clicks, and the label
 * passes itself as the argument.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/widgets/UITabContent.h"

// A tab's label button. Selected and unselected swap the caption and button colours.
class UITabLabel : public eng::Behaviour {
public:
    std::string name;
    eng::Ref<eng::Text> label;
    eng::Ref<UITabContent> tabContent;
    // Button colour when unselected, and caption colour when selected.
    eng::Color normalColor = eng::Color::white();
    eng::Color selectedColor = eng::Color::blue();
    eng::Vector2 normalScale{1, 1};
    eng::Vector2 selectScale{1, 1};

    std::function<void(UITabLabel*)> onClick;

    void Awake() override;
    // Draws the remembered state again, so a label starts out with the unselected look unless it
    // was selected before.
    void OnEnable() override { Selected(selected_); }
    void Reflect(eng::Fields& f) override;

    bool Selected() const { return selected_; }
    void Selected(bool value);
    void Text(const std::string& caption);
    eng::Button* Button();
    eng::Image* ImageBtn();

private:
    bool selected_ = false;
    eng::Ref<eng::Button> _button;
    eng::Ref<eng::Image> _imageBtn;
};
