#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

// Taps and drags on an object of the 3D scene (first touch, or the mouse as a touch).
// Unless freeTouch, a press counts only when it hits the target's collider.
class TouchHandler : public eng::Behaviour {
public:
    class TouchData {
    public:
        eng::Vector3 touchPoint;
        eng::Ray ray;
        TouchData(eng::Vector3 p, eng::Ray r) : touchPoint(p), ray(r) {}
    };

    bool freeTouch = false;
    eng::Ref<eng::GameObject> target;
    eng::PersistentEvent event;
    std::function<void(const TouchData&)> onTouchBegan, onTouchMoved, onTouchEnded, onClick;
    bool isTouched = false;
    float Threshold = 1.0f;
    eng::Ray Ray;
    bool Drag = false;
    eng::Vector3 touchDown;

    void Update() override;
    void Reflect(eng::Fields& f) override;

    void Press(const eng::Vector3& p);
    void MoveTo(const eng::Vector3& p);
    void Release(const eng::Vector3& p);

private:
    static bool PointerOverUI();
    static eng::Ray RayThrough(const eng::Vector3& p);
};
