#pragma once
#include "engine/core/Fields.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class RectTransform;

// Inner margins of a layout group.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    void Reflect(Fields& f) {
        f("left", left);
        f("right", right);
        f("top", top);
        f("bottom", bottom);
    }
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Base of the layout groups: places the active children inside the padding, aligned by childAlignment.
class LayoutGroup : public LayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Sizes computed from the children (axis 0 width, 1 height), padding included.
    virtual float TotalMin(int axis) = 0;
    virtual float TotalPreferred(int axis) = 0;
    virtual float TotalFlexible(int axis) = 0;

    void Reflect(Fields& f) override;

protected:
    // The inset from the left (axis 0) or top (axis 1) edge where content of that size starts.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos) const;
    float Size(int axis) const;
};

}  // namespace eng
