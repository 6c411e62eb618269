/*
 * Clamps a share to 0 to 1, stores it uninverted and applies it to the image's fill.
 */
#include "framework/widgets/UIProgressBar.h"

#include <algorithm>

#include "engine/core/Fields.h"

void UIProgressBar::SetPercent(float _percent) {
    percent = std::clamp(_percent, 0.0f, 1.0f);
    // With inverse, 0.25 fills 0.75 of the bar and 1 leaves it empty.
    const float fill = inverse && percent > 0.0f ? 1.0f - percent : percent;
    if (image) image->SetFillAmount(fill);
}

void UIProgressBar::SetText(const std::string& text) {
    if (progressText) progressText->SetText(text);
}

void UIProgressBar::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("image", image);
    f("progressText", progressText);
    f("percent", percent);
    f("inverse", inverse);
}
