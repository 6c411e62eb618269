#pragma once
#include "engine/ui/LayoutGroup.h"

namespace eng {

// Children in a row (horizontal) or a column (vertical, from the top). With childControl the
// group sets their sizes from min/preferred/flexible; childForceExpand hands spare room out.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    float TotalMin(int axis) override;
    float TotalPreferred(int axis) override;
    float TotalFlexible(int axis) override;
    void Reflect(Fields& f) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void SetChildrenAlongAxis(int axis);

private:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    Sizes ChildSizes(RectTransform* child, int axis) const;
    Sizes Totals(int axis);
    bool vertical_;
};

}  // namespace eng
