#pragma once
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
template <>
struct EnumNames<GridCorner> {
    static constexpr const char* names[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
};
enum class GridAxis { Horizontal, Vertical };
template <>
struct EnumNames<GridAxis> {
    static constexpr const char* names[] = {"Horizontal", "Vertical"};
};
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
template <>
struct EnumNames<GridConstraint> {
    static constexpr const char* names[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
};

// Children in cells of one size, filled from startCorner along startAxis; as many columns as
// fit (Flexible) or a fixed number of columns or rows.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    float TotalMin(int axis) override;
    float TotalPreferred(int axis) override;
    float TotalFlexible(int) override { return 0.0f; }
    void SetLayoutHorizontal() override { Arrange(); }
    void SetLayoutVertical() override { Arrange(); }
    void Reflect(Fields& f) override;

private:
    void Arrange();
    int ColumnsFitting() const;
};

}  // namespace eng
