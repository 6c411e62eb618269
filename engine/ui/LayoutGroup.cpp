/*
 * Shared measuring and placing helpers for the layout groups. Positions are insets from the left
 * or top edge, and a child's size is set together with its position.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace eng {

float LayoutGroup::Size(int axis) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return 0.0f;
    return axis == 0 ? rt->rect().width : rt->rect().height;
}

// With size 300, padding 10 left and 20 right and content of 170, the surplus is 100; alignment
// 0.5 starts at 10 + 50 = 60. The vertical alignment is flipped because insets run down from the
// top.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float surplus = Size(axis) - required;
    const float alignment = axis == 0 ? AnchorX(childAlignment) : 1.0f - AnchorY(childAlignment);
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
    const float size = axis == 0 ? child->rect().width : child->rect().height;
    SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::Reflect(Fields& f) {
    LayoutController::Reflect(f);
    f("padding", padding);
    f("childAlignment", childAlignment);
    if (!f.writing()) MarkCanvasDirty();
}

}  // namespace eng
