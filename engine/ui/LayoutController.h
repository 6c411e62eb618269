#pragma once
#include "engine/ui/UIBehaviour.h"

namespace eng {

// Something the canvas runs while laying out: first every Fit (innermost first, sizing itself),
// then every SetLayout (outermost first, placing children); widths before heights.
class LayoutController : public UIBehaviour {
public:
    virtual void FitHorizontal() {}
    virtual void FitVertical() {}
    virtual void SetLayoutHorizontal() {}
    virtual void SetLayoutVertical() {}
    void OnRectTransformDimensionsChange() override { MarkCanvasDirty(); }
};

}  // namespace eng
