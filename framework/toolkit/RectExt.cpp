/*
 * Finds points of a rectangle and scales it about a pivot. The shorter overloads fill in the
 * centre as pivot or use one factor for both axes, and end in the last overload, which does the
 * arithmetic.
 */
#include "framework/toolkit/RectExt.h"

eng::Vector2 RectExt::TopLeft(const eng::Rect& rect) { return {rect.xMin(), rect.yMin()}; }

eng::Vector2 RectExt::Center(const eng::Rect& rect) {
    return {rect.xMin() + rect.width * 0.5f, rect.yMin() + rect.height * 0.5f};
}

eng::Rect RectExt::ScaleSizeBy(const eng::Rect& rect, float scale) { return ScaleSizeBy(rect, scale, Center(rect)); }

eng::Rect RectExt::ScaleSizeBy(const eng::Rect& rect, float scale, const eng::Vector2& pivotPoint) {
    return ScaleSizeBy(rect, eng::Vector2{scale, scale}, pivotPoint);
}

eng::Rect RectExt::ScaleSizeBy(const eng::Rect& rect, const eng::Vector2& scale) {
    return ScaleSizeBy(rect, scale, Center(rect));
}

eng::Rect RectExt::ScaleSizeBy(const eng::Rect& rect, const eng::Vector2& scale, const eng::Vector2& pivotPoint) {
    // Each edge's distance from the pivot is scaled, so the pivot stays put: edges 0 and 10 with
    // pivot 5 and scale 2 become -5 and 15.
    const float xMin = (rect.xMin() - pivotPoint.x) * scale.x + pivotPoint.x;
    const float xMax = (rect.xMax() - pivotPoint.x) * scale.x + pivotPoint.x;
    const float yMin = (rect.yMin() - pivotPoint.y) * scale.y + pivotPoint.y;
    const float yMax = (rect.yMax() - pivotPoint.y) * scale.y + pivotPoint.y;
    return eng::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}
