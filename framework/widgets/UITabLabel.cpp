/*
 * Presents one tab label and passes clicks on its button to whoever set onClick. Selected changes
 * scale and colours together.
 */
#include "framework/widgets/UITabLabel.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

void UITabLabel::Awake() {
    if (eng::Button* b = Button())
        b->onClick.AddListener([this] {
            // onClick is tested at the moment of the click, so the owner may set or replace it
            // after Awake.
            if (onClick) onClick(this);
        });
}

eng::Button* UITabLabel::Button() {
    // Looked up on first use, since Selected can be called before Awake has run.
    if (!_button) _button = GetComponent<eng::Button>();
    return _button.get();
}

eng::Image* UITabLabel::ImageBtn() {
    if (!_imageBtn) _imageBtn = GetComponent<eng::Image>();
    return _imageBtn.get();
}

void UITabLabel::Selected(bool value) {
    selected_ = value;
    const eng::Vector2 s = value ? selectScale : normalScale;
    if (eng::Button* b = Button()) b->transform()->SetLocalScale({s.x, s.y, 1.0f});  // z stays 1: a flat scale breaks hit-test inverses
    // Caption and background swap colours, so the text stays distinct from the image behind it in
    // both states.
    if (label) label->SetColor(value ? normalColor : selectedColor);
    if (eng::Image* img = ImageBtn()) img->SetColor(value ? selectedColor : normalColor);
}

void UITabLabel::Text(const std::string& caption) {
    if (label) label->SetText(caption);
}

void UITabLabel::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("name", name);
    f("label", label);
    f("tabContent", tabContent);
    f("normalColor", normalColor);
    f("selectedColor", selectedColor);
    f("normalScale", normalScale);
    f("selectScale", selectScale);
}
