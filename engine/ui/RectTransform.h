#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace eng {

class Canvas;

// The placement of a UI element: a rectangle anchored to fractions of its parent's rectangle.
// The local position follows from the anchors, pivot, anchored position and size delta; world
// space of a canvas is screen pixels (origin bottom-left).
class RectTransform : public Transform {
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Stretches over the whole parent with no margins.
    void StretchToParent();

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const { return rect_; }
    // Corners in world space (screen pixels): bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    // Screen-space bounding box of the world corners.
    Rect screenRect() const;
    // A screen point in this rectangle's local space (the pivot at the origin).
    Vector2 ScreenToLocal(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // Moves the pivot onto a screen point (through the anchored position, so layout keeps it).
    void SetScreenPosition(Vector2 screen);

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge; `inset` is the distance from it, `size` the extent along the axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Recomputes this rectangle from its parent's, and the children's when it changed.
    void Recalculate();

    void Reflect(Fields& f) override;
    void OnTransformParentChanged() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnPlacementChanged() override;

private:
    friend class Canvas;
    Rect ParentRect() const;
    void Changed();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    // Set by a canvas on its own rectangle: the size comes from the screen.
    bool canvasRoot_ = false;
    Vector2 rootSize_{};
    bool recalculating_ = false;
};

}  // namespace eng
