/*
 * Measures and places children in a row or a column. Totals asks ChildSizes for each child's min,
 * preferred and flexible size and combines them, which is what a parent group reads through
 * TotalMin, TotalPreferred and TotalFlexible. SetChildrenAlongAxis uses the same numbers to hand
 * out the group's actual size. Both treat the main axis, where children share the space, apart
 * from the cross axis, where each child is fitted on its own. No sizes are cached, so each call
 * measures the children afresh.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace eng {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s;
    if (control) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = std::max(s.min, LayoutUtility::GetPreferredSize(child, axis));
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child whose size is not controlled reports its current size as both min and preferred,
        // so its share neither shrinks nor grows unless it is flexible.
        s.min = s.preferred = axis == 0 ? child->rect().width : child->rect().height;
    }
    // Forced expansion gives a weight of at least 1, so children without a flexible size share
    // spare room equally, while a weight of 3 still gets three times as much.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) {
    RectTransform* rt = rectTransform();
    Sizes t;
    if (!rt) return t;
    // True for the width of a row and the height of a column. Sizes add up along that axis; across
    // it the largest child decides.
    const bool along = (axis == 1) == vertical_;
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const auto children = LayoutUtility::LayoutChildren(rt);
    for (size_t i = 0; i < children.size(); ++i) {
        const Sizes s = ChildSizes(children[i], axis);
        if (along) {
            // Gaps lie between children, so three children bring two gaps.
            const float gap = i > 0 ? spacing : 0.0f;
            t.min += s.min + gap;
            t.preferred += s.preferred + gap;
            t.flexible += s.flexible;
        } else {
            t.min = std::max(t.min, s.min);
            t.preferred = std::max(t.preferred, s.preferred);
            t.flexible = std::max(t.flexible, s.flexible);
        }
    }
    t.min += pad;
    t.preferred = std::max(t.preferred + pad, t.min);
    return t;
}

float HorizontalOrVerticalLayoutGroup::TotalMin(int axis) { return Totals(axis).min; }
float HorizontalOrVerticalLayoutGroup::TotalPreferred(int axis) { return Totals(axis).preferred; }
float HorizontalOrVerticalLayoutGroup::TotalFlexible(int axis) { return Totals(axis).flexible; }

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float size = Size(axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool along = (axis == 1) == vertical_;
    const float alignment = axis == 0 ? AnchorX(childAlignment) : 1.0f - AnchorY(childAlignment);
    const auto children = LayoutUtility::LayoutChildren(rt);
    if (!along) {
        const float inner = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            const Sizes s = ChildSizes(child, axis);
            const float required = std::clamp(inner, s.min, s.flexible > 0.0f ? inner : s.preferred);
            if (control) {
                SetChildAlongAxis(child, axis, GetStartOffset(axis, required), required);
            } else {
                // The child keeps its own size and is aligned inside its cell: a cell of 200 and a
                // child of 80 at alignment 0.5 add 60 to the offset.
                const float own = axis == 0 ? child->rect().width : child->rect().height;
                const float offsetInCell = (required - own) * alignment;
                SetChildAlongAxis(child, axis, GetStartOffset(axis, required) + offsetInCell);
            }
        }
        return;
    }
    const Sizes total = Totals(axis);
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexMultiplier = 0.0f;
    float minMaxLerp = 0.0f;
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // With nobody to take the surplus, the block of children is aligned as a whole.
        // GetStartOffset adds the padding itself, so it is taken off here.
        if (total.flexible == 0.0f)
            pos = GetStartOffset(axis, total.preferred - pad);
        else
            flexMultiplier = surplus / total.flexible;
    }
    // Below the preferred total, each child shrinks towards its min by the same fraction: min 100,
    // preferred 300 and size 200 give 0.5. The test avoids a division by zero.
    if (total.min != total.preferred) minMaxLerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (RectTransform* child : children) {
        const Sizes s = ChildSizes(child, axis);
        // Three children of preferred 100 and weight 1, spacing 10, no padding, in a size of 470:
        // the surplus of 150 gives a multiplier of 50, so each gets 150.
        const float childSize = Mathf::Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->rect().width : child->rect().height;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the cell, not by the child's own size, so uncontrolled children keep their
        // even shares.
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Reflect(Fields& f) {
    LayoutGroup::Reflect(f);
    f("spacing", spacing);
    f("childControlWidth", childControlWidth);
    f("childControlHeight", childControlHeight);
    f("childForceExpandWidth", childForceExpandWidth);
    f("childForceExpandHeight", childForceExpandHeight);
}

}  // namespace eng
