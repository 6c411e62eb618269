#pragma once
#include <vector>

namespace eng {

class RectTransform;

// The sizes an element asks of a layout: a LayoutElement's values first, then a layout group on
// it (from its children), then its graphic's content (text, sprite). Axis 0 is the width, 1 the height.
class LayoutUtility {
public:
    static float GetMinSize(RectTransform* rt, int axis);
    static float GetPreferredSize(RectTransform* rt, int axis);
    static float GetFlexibleSize(RectTransform* rt, int axis);
    // Active children that take part in layout, in order.
    static std::vector<RectTransform*> LayoutChildren(RectTransform* rt);
};

}  // namespace eng
