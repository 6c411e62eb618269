#pragma once
#include "engine/core/Action.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };
template <>
struct EnumNames<MovementType> {
    static constexpr const char* names[] = {"Unrestricted", "Elastic", "Clamped"};
};

// Drags `content` inside `viewport` (this object by default): keeps moving after release with
// inertia, and springs back (Elastic) or stops at the edges (Clamped).
class ScrollRect : public UIBehaviour, public IInitializePotentialDragHandler, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // How far one notch of the wheel moves the content, in canvas units.
    float scrollSensitivity = 60.0f;
    Action<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2{}; }
    bool isDragging() const { return dragging_; }
    // 0 = left/bottom edge of the content in view, 1 = right/top edge.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    // The wheel: a list that scrolls one way only takes either direction of the wheel.
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    RectTransform* View() const;
    // Content and view bounds in the view's local space.
    void Bounds(Vector2& cmin, Vector2& cmax, Vector2& vmin, Vector2& vmax) const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 p);

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 prevPosition_;
};

}  // namespace eng
