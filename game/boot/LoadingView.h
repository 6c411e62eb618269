#pragma once
#include "engine/core/Ref.h"
#include "framework/views/View.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

// The "Loading" view: a fill bar while a scene loads behind it.
class LoadingView : public View {
public:
    eng::Ref<eng::Image> forground;
    eng::Ref<eng::GameObject> tip;

    void Settingprogess(float value);

    void OnWillShow(const eng::MethodArgs& params) override;
    void Reflect(eng::Fields& f) override;
};
