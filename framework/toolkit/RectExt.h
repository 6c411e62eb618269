/*
 * Offers rectangle points and scaled copies; the source rectangle is never changed. Without a
 * pivot argument the centre stays fixed, and a single float scales both axes alike.
 */
#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

class RectExt {
public:
    static eng::Vector2 TopLeft(const eng::Rect& rect);
    static eng::Vector2 Center(const eng::Rect& rect);
    static eng::Rect ScaleSizeBy(const eng::Rect& rect, float scale);
    static eng::Rect ScaleSizeBy(const eng::Rect& rect, float scale, const eng::Vector2& pivotPoint);
    static eng::Rect ScaleSizeBy(const eng::Rect& rect, const eng::Vector2& scale);
    static eng::Rect ScaleSizeBy(const eng::Rect& rect, const eng::Vector2& scale, const eng::Vector2& pivotPoint);
};
