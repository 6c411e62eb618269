/*
 * Moves a content rectangle relative to a view in answer to drags, the wheel and calls from code.
 * A drag places the content straight from the pointer while LateUpdate measures its velocity;
 * after release LateUpdate uses that velocity for the glide or the spring back. Bounds brings
 * content and view into one space, CalculateOffset derives the correction that keeps the view
 * covered, and every move ends in SetContentPosition, which raises onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
// Resistance grows with distance, so the result approaches the view size without passing it: 100
// in a view of 400 gives about 48. The sign of the input is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float s = overStretching < 0 ? -1.0f : 1.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * s;
}
}  // namespace

RectTransform* ScrollRect::View() const {
    RectTransform* v = viewport.get();
    return v ? v : rectTransform();
}

void ScrollRect::Bounds(Vector2& cmin, Vector2& cmax, Vector2& vmin, Vector2& vmax) const {
    RectTransform* view = View();
    RectTransform* c = content.get();
    const Rect vr = view->rect();
    vmin = vr.min();
    vmax = vr.max();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // Going through world space accounts for any scale or rotation between content and view.
    const Matrix4x4 toView = view->worldToLocalMatrix();
    cmin = Vector2{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    cmax = Vector2{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (const auto& w : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(w);
        cmin = Vector2{std::min(cmin.x, p.x), std::min(cmin.y, p.y)};
        cmax = Vector2{std::max(cmax.x, p.x), std::max(cmax.y, p.y)};
    }
    // Content smaller than the view is treated as view-sized, placed by its pivot.
    const Vector2 pv = c->pivot();
    for (int i = 0; i < 2; ++i) {
        // For a view of 400, content of 100 and pivot 1, cmin drops by 300 and cmax stays, so the
        // content rests against the top or right edge.
        const float diff = (vmax[i] - vmin[i]) - (cmax[i] - cmin[i]);
        if (diff > 0) {
            cmin[i] -= diff * pv[i];
            cmax[i] += diff * (1.0f - pv[i]);
        }
    }
}

// Returns what must be added to a move by delta to keep the view covered; an axis that is switched
// off or already covered gets 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content.get()) return offset;
    Vector2 cmin, cmax, vmin, vmax;
    Bounds(cmin, cmax, vmin, vmax);
    const bool axes[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        const float lo = cmin[i] + delta[i], hi = cmax[i] + delta[i];
        // A low edge at 30 against a view edge at 0 gives -30. The tolerance keeps rounding errors
        // from counting as overshoot.
        if (lo > vmin[i] + 1e-3f) offset[i] = vmin[i] - lo;
        else if (hi < vmax[i] - 1e-3f) offset[i] = vmax[i] - hi;
    }
    return offset;
}

// Callers check that content is set. A disabled axis keeps its coordinate, and an unchanged
// position returns before the event, so listeners hear of real moves only.
void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!horizontal) p.x = c->anchoredPosition().x;
    if (!vertical) p.y = c->anchoredPosition().y;
    if (p == c->anchoredPosition()) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

// Stops a running glide on the press, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2{}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content.get() || !isActiveAndEnabled()) return;
    // Both start points are stored so that OnDrag works from the total distance; corrections made
    // at an edge do not add up from event to event.
    pointerStart_ = View()->ScreenToLocal(e.position);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content.get()) return;
    const Vector2 local = View()->ScreenToLocal(e.position);
    Vector2 pos = contentStart_ + (local - pointerStart_);
    const Vector2 offset = CalculateOffset(pos - content->anchoredPosition());
    pos = pos + offset;
    if (movementType == MovementType::Elastic) {
        const Rect vr = View()->rect();
        // The offset has already put the content on the edge. It points back inwards, so
        // subtracting its damped value lets the content overshoot: -100 in a view of 400 leaves it
        // about 48 past the edge.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, vr.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, vr.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content.get() || dragging_ || (!horizontal && !vertical)) return;
    // The content follows the wheel: up shows what is above, a swipe right what is to the right.
    const Vector2 d = e.scrollDelta;
    Vector2 move{-d.x, -d.y};
    if (vertical && !horizontal) move = Vector2{0.0f, d.y != 0.0f ? -d.y : d.x};
    // With one axis enabled, the other wheel direction stands in when its own is 0: d.y of 1 on a
    // horizontal list moves the content 60 to the right at the default sensitivity.
    if (horizontal && !vertical) move = Vector2{d.x != 0.0f ? -d.x : d.y, 0.0f};
    const Vector2 from = content->anchoredPosition();
    Vector2 pos = from + move * scrollSensitivity;
    // Never past an edge: the wheel has no release for an elastic spring-back to follow.
    pos = pos + CalculateOffset(pos - from);
    StopMovement();
    SetContentPosition(pos);
}

void ScrollRect::OnDisable() {
    UIBehaviour::OnDisable();
    // A drag cut short by disabling could otherwise still count as running once the component is
    // enabled again.
    dragging_ = false;
    velocity_ = Vector2{};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime;
    // Returning here also protects the division by dt below.
    if (dt <= 0.0f) return;
    const Vector2 offset = CalculateOffset(Vector2{});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 pos = c->anchoredPosition();
        for (int i = 0; i < 2; ++i) {
            if (movementType == MovementType::Elastic && offset[i] != 0) {
                float speed = velocity_[i];
                // The target is the edge itself, and speed carries the velocity from one frame to
                // the next.
                pos[i] = Mathf::SmoothDamp(pos[i], pos[i] + offset[i], speed, elasticity, std::numeric_limits<float>::infinity(), dt);
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                velocity_[i] = speed;
            } else if (inertia) {
                // The rate is the share of velocity left after one second, whatever the frame
                // rate: 0.135 turns 1000 into 135.
                velocity_[i] *= std::pow(decelerationRate, dt);
                // Decay alone would only creep towards zero, so slow motion is cut off.
                if (std::abs(velocity_[i]) < 1.0f) velocity_[i] = 0.0f;
                pos[i] += velocity_[i] * dt;
            } else {
                velocity_[i] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Corrects the new position before it is applied, so a clamped glide does not show
            // past the edge.
            const Vector2 o = CalculateOffset(pos - c->anchoredPosition());
            pos = pos + o;
        }
        SetContentPosition(pos);
    }
    if (dragging_ && inertia) {
        const Vector2 v = (c->anchoredPosition() - prevPosition_) * (1.0f / dt);
        // Eases towards the measured speed to smooth out uneven pointer steps: a frame of 0.02 s
        // takes a fifth of the difference, one of 0.1 s or longer all of it.
        velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    // Also recorded while idle, so the first frame of a drag does not measure older movement.
    prevPosition_ = c->anchoredPosition();
}

Vector2 ScrollRect::normalizedPosition() const {
    Vector2 out;
    if (!content.get()) return out;
    Vector2 cmin, cmax, vmin, vmax;
    Bounds(cmin, cmax, vmin, vmax);
    for (int i = 0; i < 2; ++i) {
        const float room = (cmax[i] - cmin[i]) - (vmax[i] - vmin[i]);
        // Content of 1000 in a view of 400 leaves room 600; a low edge 150 below the view's gives
        // 0.25. Without room the division is skipped and the answer is 0 or 1.
        out[i] = room <= 0.0f ? (vmin[i] > cmin[i] + 1e-3f ? 1.0f : 0.0f) : (vmin[i] - cmin[i]) / room;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cmin, cmax, vmin, vmax;
    Bounds(cmin, cmax, vmin, vmax);
    Vector2 pos = c->anchoredPosition();
    for (int i = 0; i < 2; ++i) {
        const float room = (cmax[i] - cmin[i]) - (vmax[i] - vmin[i]);
        if (room <= 0.0f) continue;
        // The reverse of normalizedPosition: room 600 and 0.25 put the content's low edge 150
        // below the view's.
        const float wantMin = vmin[i] - Mathf::Clamp01(p[i]) * room;
        pos[i] += wantMin - cmin[i];
    }
    SetContentPosition(pos);
    // A leftover glide would carry the content away from the requested position.
    velocity_ = Vector2{};
}

void ScrollRect::Reflect(Fields& f) {
    UIBehaviour::Reflect(f);
    f("content", content);
    f("viewport", viewport);
    f("horizontal", horizontal);
    f("vertical", vertical);
    f("movementType", movementType);
    f("elasticity", elasticity);
    f("inertia", inertia);
    f("decelerationRate", decelerationRate);
    f("scrollSensitivity", scrollSensitivity);
}

}  // namespace eng
