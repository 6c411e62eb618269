/*
 * Turns anchors, pivot, size delta and anchored position into a local rectangle and a local
 * position. The setters store their values and call Recalculate, which reads the parent's
 * rectangle, moves the transform and, when the rectangle changed, notifies the object's UI
 * behaviours, recurses into the children and marks the canvas dirty. The corner and hit-test
 * methods read the cached rectangle, so code that writes the placement fields directly has to call
 * Recalculate afterwards.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

namespace {
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
}  // namespace

// With size delta 100, pivot 0.5 and anchored position 20, offsetMin is -30 and offsetMax 70 on
// that axis.
Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2{1.0f, 1.0f} - pivot_);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (Same(v, anchorMin_)) return;
    anchorMin_ = v;
    Recalculate();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (Same(v, anchorMax_)) return;
    anchorMax_ = v;
    Recalculate();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (Same(min, anchorMin_) && Same(max, anchorMax_)) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Recalculate();
}
void RectTransform::SetPivot(Vector2 v) {
    if (Same(v, pivot_)) return;
    pivot_ = v;
    Recalculate();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (Same(v, sizeDelta_)) return;
    sizeDelta_ = v;
    Recalculate();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (Same(v, anchoredPosition_)) return;
    anchoredPosition_ = v;
    Recalculate();
}

// Moves the lower-left side while offsetMax stays put: raising it by 10 takes 10 off the size
// delta and, with pivot 0.5, adds 5 to the anchored position.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 change = v - offsetMin();
    sizeDelta_ = sizeDelta_ - change;
    anchoredPosition_ = anchoredPosition_ + Vector2::Scale(change, Vector2{1.0f, 1.0f} - pivot_);
    Recalculate();
}

// The growth goes into the size delta and its pivot share into the position; the two cancel out in
// offsetMin, which stays put.
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 change = v - offsetMax();
    sizeDelta_ = sizeDelta_ + change;
    anchoredPosition_ = anchoredPosition_ + Vector2::Scale(change, pivot_);
    Recalculate();
}

void RectTransform::StretchToParent() {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {0.0f, 0.0f};
    anchoredPosition_ = {0.0f, 0.0f};
    Recalculate();
}

void RectTransform::GetLocalCorners(Vector3 (&c)[4]) const {
    c[0] = {rect_.xMin(), rect_.yMin(), 0.0f};
    c[1] = {rect_.xMin(), rect_.yMax(), 0.0f};
    c[2] = {rect_.xMax(), rect_.yMax(), 0.0f};
    c[3] = {rect_.xMax(), rect_.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 (&c)[4]) const {
    GetLocalCorners(c);
    const Matrix4x4& m = localToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint3x4(p);
}

Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Under rotation corner 0 need not be the lowest or leftmost, so all four are compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    const Vector3 p = worldToLocalMatrix().MultiplyPoint3x4(Vector3{screen.x, screen.y, 0.0f});
    return {p.x, p.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const Vector2 p = ScreenToLocal(screen);
    return p.x >= rect_.xMin() && p.x <= rect_.xMax() && p.y >= rect_.yMin() && p.y <= rect_.yMax();
}

void RectTransform::SetScreenPosition(Vector2 screen) {
    Vector3 local{screen.x, screen.y, 0.0f};
    if (Transform* p = parent()) local = p->InverseTransformPoint(local);
    // Local and anchored position differ by the anchor reference point, so the distance still to
    // go is added instead of assigning the target itself.
    const Vector3& lp = localPosition();
    SetAnchoredPosition(anchoredPosition_ + Vector2{local.x - lp.x, local.y - lp.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Rect pr = ParentRect();
    const float parentSize = i == 0 ? pr.width : pr.height;
    Vector2 sd = sizeDelta_;
    // Solves size = parent size * anchor span + size delta: parent 800, anchors 0.25 to 0.75 and
    // size 500 give a delta of 100.
    sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float a = end ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchoredPosition_;
    amin[i] = a;
    amax[i] = a;
    sd[i] = size;
    // The anchored position locates the pivot from the chosen edge: inset 10, size 100 and pivot
    // 0.5 give 60 from left or bottom, -60 from right or top.
    ap[i] = end ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    if (Same(amin, anchorMin_) && Same(amax, anchorMax_) && Same(sd, sizeDelta_) && Same(ap, anchoredPosition_)) return;
    anchorMin_ = amin;
    anchorMax_ = amax;
    sizeDelta_ = sd;
    anchoredPosition_ = ap;
    Recalculate();
}

Rect RectTransform::ParentRect() const {
    // The cast gives null both for a missing parent and for a plain Transform; either way a
    // default rectangle is used.
    if (auto* p = dynamic_cast<RectTransform*>(parent())) return p->rect_;
    return Rect{};
}

void RectTransform::Recalculate() {
    // The callbacks below may call setters on this same object; the guard ends such nested calls
    // instead of recursing.
    if (recalculating_) return;
    recalculating_ = true;
    const Rect before = rect_;
    Vector2 size;
    // A canvas root takes its size from rootSize_ and its local position is left alone here.
    if (canvasRoot_) {
        size = rootSize_;
    } else {
        const Rect pr = ParentRect();
        const Vector2 ps = pr.size();
        size = Vector2::Scale(anchorMax_ - anchorMin_, ps) + sizeDelta_;
        // The reference lies at the pivot's fraction between the anchors: a parent from -400 to
        // 400 with anchors 0 and 1 and pivot 0.5 gives 0.
        const Vector2 anchorRef = pr.min() + Vector2::Scale(anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_), ps);
        const Vector2 p = anchorRef + anchoredPosition_;
        const Vector3& lp = localPosition();
        if (lp.x != p.x || lp.y != p.y) SetLocalPosition(Vector3{p.x, p.y, lp.z});
    }
    // The pivot is the local origin: size 200 by 50 with pivot (0, 0.5) spans x 0 to 200 and y -25
    // to 25.
    rect_ = Rect{-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
    // A pure move leaves rect_ equal, and children are placed from rect_ alone, so they need no
    // new pass.
    if (!(rect_ == before)) {
        if (gameObject()) {
            // Size or pivot: meshes built in local space are out of date either way.
            for (auto* b : gameObject()->GetComponents<UIBehaviour>()) b->OnRectTransformDimensionsChange();
            for (const auto& ch : gameObject()->children())
                if (auto* rt = dynamic_cast<RectTransform*>(ch->transform())) rt->Recalculate();
        }
        Changed();
    }
    recalculating_ = false;
}

void RectTransform::Changed() {
    if (gameObject()) Canvas::MarkDirtyFor(gameObject());
}

void RectTransform::OnPlacementChanged() { Changed(); }
void RectTransform::OnTransformParentChanged() {
    Recalculate();
    // Recalculate marks the canvas only when the rectangle changed, but a new parent matters even
    // at equal size.
    Changed();
}
void RectTransform::OnEnable() { Changed(); }
void RectTransform::OnDisable() { Changed(); }

void RectTransform::Reflect(Fields& f) {
    Transform::Reflect(f);
    f("anchorMin", anchorMin_);
    f("anchorMax", anchorMax_);
    f("pivot", pivot_);
    f("sizeDelta", sizeDelta_);
    f("anchoredPosition", anchoredPosition_);
    if (f.reading()) {
        // Offsets given in a file win over size and position.
        Vector2 omin = offsetMin(), omax = offsetMax();
        // Presence is tested so that size and position stay as read when neither offset is given.
        const bool hasMin = f.has("offsetMin"), hasMax = f.has("offsetMax");
        f("offsetMin", omin);
        f("offsetMax", omax);
        if (hasMin || hasMax) {
            sizeDelta_ = omax - omin;
            anchoredPosition_ = omin + Vector2::Scale(sizeDelta_, pivot_);
        }
    }
    // The fields were filled in without the setters, so the rectangle is brought up to date here.
    if (!f.writing()) Recalculate();
}

}  // namespace eng
