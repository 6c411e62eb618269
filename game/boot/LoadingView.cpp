/*
 * Empties the bar at every showing, before the loader pushes progress into it; without an image
 * the value is dropped.
 */
#include "game/boot/LoadingView.h"

#include "engine/core/Fields.h"
#include "engine/ui/Image.h"

void LoadingView::Reflect(eng::Fields& f) {
    View::Reflect(f);
    f("forground", forground);
    f("tip", tip);
}

void LoadingView::OnWillShow(const eng::MethodArgs& params) {
    View::OnWillShow(params);
    Settingprogess(0.0f);
}

void LoadingView::Settingprogess(float value) {
    if (auto* img = forground.get()) img->SetFillAmount(value);
}
