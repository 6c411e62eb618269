/*
 * Computes a grid's size and places its children in equal cells. The totals report the width and
 * height wanted, and Arrange turns each child's index into a column and row, then into offsets.
 * Both layout passes run the whole of Arrange, so the second repeats the placement with the sizes
 * known by then. In Flexible mode the column count comes from the current width, so the width has
 * to be settled before the height is asked for.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
// Rounds up: 7 children in rows of 3 give (7 + 2) / 3 = 3. A divisor of zero or less returns a
// instead of dividing.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

int GridLayoutGroup::ColumnsFitting() const {
    const float w = Size(0) - static_cast<float>(padding.horizontal());
    // A row has one gap fewer than it has cells, so one spacing is added to the width: 320 wide,
    // cells of 100 and gaps of 10 give 330 / 110 = 3. The 0.001 keeps rounding error from losing a
    // column that fits exactly.
    return std::max(1, static_cast<int>(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
}

float GridLayoutGroup::TotalMin(int axis) {
    const int n = static_cast<int>(LayoutUtility::LayoutChildren(rectTransform()).size());
    if (axis == 0) {
        // Flexible can narrow to a single column, so that is its minimum.
        int cols = 1;
        if (constraint == GridConstraint::FixedColumnCount) cols = constraintCount;
        else if (constraint == GridConstraint::FixedRowCount) cols = CeilDiv(n, constraintCount);
        cols = std::max(cols, 1);
        return static_cast<float>(padding.horizontal()) + cellSize.x * static_cast<float>(cols) + spacing.x * static_cast<float>(cols - 1);
    }
    return TotalPreferred(1);
}

float GridLayoutGroup::TotalPreferred(int axis) {
    const int n = static_cast<int>(LayoutUtility::LayoutChildren(rectTransform()).size());
    if (axis == 0) {
        // Flexible aims at a square: 10 children ask for ceil(3.16) = 4 columns.
        int cols;
        if (constraint == GridConstraint::FixedColumnCount) cols = constraintCount;
        else if (constraint == GridConstraint::FixedRowCount) cols = CeilDiv(n, constraintCount);
        else cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        cols = std::max(cols, 1);
        return static_cast<float>(padding.horizontal()) + cellSize.x * static_cast<float>(cols) + spacing.x * static_cast<float>(cols - 1);
    }
    int rows;
    if (constraint == GridConstraint::FixedColumnCount) rows = CeilDiv(n, std::max(constraintCount, 1));
    else if (constraint == GridConstraint::FixedRowCount) rows = constraintCount;
    else rows = CeilDiv(n, ColumnsFitting());
    rows = std::max(rows, 1);
    return static_cast<float>(padding.vertical()) + cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1);
}

void GridLayoutGroup::Arrange() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const auto children = LayoutUtility::LayoutChildren(rt);
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    int cellsX, cellsY;
    const float h = Size(1) - static_cast<float>(padding.vertical());
    const int rowsFitting = std::max(1, static_cast<int>(std::floor((h + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    if (constraint == GridConstraint::FixedColumnCount) {
        cellsX = std::max(1, constraintCount);
        cellsY = CeilDiv(n, cellsX);
    } else if (constraint == GridConstraint::FixedRowCount) {
        cellsY = std::max(1, constraintCount);
        cellsX = CeilDiv(n, cellsY);
    } else {
        cellsX = ColumnsFitting();
        cellsY = rowsFitting;
    }
    int countX, countY;
    if (startAxis == GridAxis::Horizontal) {
        // Trims the block to the children: 3 of them with room for 5 by 4 make 3 by 1, so
        // GetStartOffset gets a size without empty columns or rows.
        countX = std::clamp(cellsX, 1, n);
        countY = std::clamp(cellsY, 1, CeilDiv(n, countX));
    } else {
        countY = std::clamp(cellsY, 1, n);
        countX = std::clamp(cellsX, 1, CeilDiv(n, countY));
    }
    const float reqX = static_cast<float>(countX) * cellSize.x + static_cast<float>(countX - 1) * spacing.x;
    const float reqY = static_cast<float>(countY) * cellSize.y + static_cast<float>(countY - 1) * spacing.y;
    const float startX = GetStartOffset(0, reqX), startY = GetStartOffset(1, reqY);
    // Relies on the order of GridCorner: the remainder means right and the quotient lower, so
    // LowerLeft (2) gives 0 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == GridAxis::Horizontal) {
            px = i % countX;
            py = i / countX;
        } else {
            px = i / countY;
            py = i % countY;
        }
        // Mirrors the index: of 3 columns, the first child takes column 2.
        if (cornerX == 1) px = countX - 1 - px;
        if (cornerY == 1) py = countY - 1 - py;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0, startX + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1, startY + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
    }
}

void GridLayoutGroup::Reflect(Fields& f) {
    LayoutGroup::Reflect(f);
    f("cellSize", cellSize);
    f("spacing", spacing);
    f("startCorner", startCorner);
    f("startAxis", startAxis);
    f("constraint", constraint);
    f("constraintCount", constraintCount);
}

}  // namespace eng
