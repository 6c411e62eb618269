/*
 * Sets a rectangle's width or height to the minimum or preferred size of its content, one axis per
 * layout pass.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Fields.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = rectTransform();
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // An unconstrained axis keeps the size it already has.
    if (!rt || mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::Reflect(Fields& f) {
    LayoutController::Reflect(f);
    f("horizontalFit", horizontalFit);
    f("verticalFit", verticalFit);
    // New modes take effect only in a layout pass, so one is requested.
    if (!f.writing()) MarkCanvasDirty();
}

}  // namespace eng
