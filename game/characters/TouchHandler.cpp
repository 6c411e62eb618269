/*
 * Turns touch and mouse input into press, move, release and click callbacks. Update reads both
 * sources and feeds them into Press, MoveTo and Release, which share isTouched, touchDown and
 * Drag: a press that lands sets isTouched, and moves and releases count only after that. A release
 * without a drag also counts as a click. While the pointer is over UI, Update does nothing.
 */
#include "game/characters/TouchHandler.h"

#include "engine/core/Fields.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

using eng::Input;
using eng::TouchPhase;
using eng::Vector3;

bool TouchHandler::PointerOverUI() {
    const eng::EventSystem& es = eng::EventSystem::current();
    if (es.IsPointerOverGameObject()) return true;
    if (Input::touchCount() > 0) {
        const eng::Touch t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Began && es.IsPointerOverGameObject(t.fingerId)) return true;
    }
    return false;
}

eng::Ray TouchHandler::RayThrough(const Vector3& p) {
    eng::Camera* cam = eng::Camera::main();
    // With no camera the ray starts at the screen point itself and runs forward, so callbacks
    // still receive one.
    return cam ? cam->ScreenPointToRay(p) : eng::Ray(p, Vector3::forward());
}

void TouchHandler::Press(const Vector3& p) {
    const eng::Ray ray = RayThrough(p);
    if (!freeTouch) {
        eng::GameObject* want = target ? target.get() : gameObject();
        eng::RaycastHit hit;
        // Only the wanted object's layer is tested: layer 5 gives mask 32. Things on other layers
        // can't block the press, but a hit on a different object of the same layer rejects it.
        if (!eng::Physics::Raycast(ray, hit, eng::Mathf::Infinity, 1 << (want->layer & 31))) return;
        if (!hit.collider || hit.collider->gameObject() != want) return;
    }
    isTouched = true;
    touchDown = p;
    if (onTouchBegan) onTouchBegan(TouchData(p, ray));
}

void TouchHandler::MoveTo(const Vector3& p) {
    // Compared with the press point, not the previous position, so holding still after a drag
    // keeps reporting moves.
    if (p == touchDown) return;
    Drag = true;
    if (onTouchMoved) onTouchMoved(TouchData(p, RayThrough(p)));
}

void TouchHandler::Release(const Vector3& p) {
    const TouchData data(p, RayThrough(p));
    if (onTouchEnded) onTouchEnded(data);
    // Cleared between the callbacks: onTouchEnded still sees isTouched true, the click handlers
    // see false.
    isTouched = false;
    if (!Drag) {
        if (onClick) onClick(data);
        event.Invoke();
    }
}

void TouchHandler::Update() {
    if (PointerOverUI()) return;
    if (Input::touchCount() > 0) {
        const eng::Touch t = Input::GetTouch(0);
        const Vector3 p{t.position.x, t.position.y, 0.0f};
        if (t.phase == TouchPhase::Began) {
            Press(p);
        } else if (isTouched) {
            if (t.phase == TouchPhase::Moved) MoveTo(p);
            if (t.phase == TouchPhase::Ended) Release(p);
        }
    }
    const Vector3 mouse = Input::mousePosition();
    const Vector3 m{mouse.x, mouse.y, 0.0f};
    if (Input::GetMouseButtonDown(0)) {
        Drag = false;
        Press(m);
    } else if (isTouched) {
        if (Input::GetMouseButton(0)) MoveTo(m);
        if (Input::GetMouseButtonUp(0)) Release(m);
    }
}

void TouchHandler::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("freeTouch", freeTouch);
    f("target", target);
    f("event", event);
    f("Threshold", Threshold);
}
