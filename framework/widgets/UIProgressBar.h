#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A fill bar. With `inverse` it shows the remaining share, except that 0 stays empty.
class UIProgressBar : public eng::Behaviour {
public:
    eng::Ref<eng::Image> image;
    eng::Ref<eng::Text> progressText;
    float percent = 0.5f;
    bool inverse = false;

    void Awake() override { SetPercent(percent); }
    void Reflect(eng::Fields& f) override;

    void SetPercent(float _percent);
    void SetText(const std::string& text);
};
