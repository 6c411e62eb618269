/*
 * Steers and moves a character once per frame. Update has ProcessInput read the stick or keyboard,
 * and SetInput turns that into a camera-relative yaw in desiredRot and a unit horizontal velocity;
 * Update then adds gravity, moves the controller and eases the object's yaw towards desiredRot.
 * LastInput keeps the scaled input, which MainCharacter reads to choose its animation. Code that
 * drives SetInput itself must turn AllowControl off first, or the next ProcessInput overwrites its
 * velocity.
 */
#include "game/characters/CharacterInputHandler.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/PageState.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"

using eng::Vector2;
using eng::Vector3;

bool CharacterInputHandler::OnPhone() {
    const std::string p = eng::Application::platform();
    return p == "Android" || p == "IPhonePlayer";
}

void CharacterInputHandler::Awake() {
    Controller = GetComponent<eng::CharacterController>();
    camera = eng::Camera::main();
}

bool CharacterInputHandler::ActiveController() const {
    const eng::CharacterController* c = Controller.get();
    return c && c->enabled();
}

void CharacterInputHandler::SetActiveController(bool active) {
    if (eng::CharacterController* c = Controller.get()) c->SetEnabled(active);
}

void CharacterInputHandler::SetJoystick(eng::Joystick* stick) {
    if (!stick) {
        Joystick = nullptr;
        return;
    }
    const eng::Ref<eng::Joystick> ref(stick);
    // The ref is tested on each call, so an empty one reads as a centred stick.
    Joystick = [ref] { return ref ? eng::Vector2{ref->Horizontal(), ref->Vertical()} : eng::Vector2::zero(); };
}

void CharacterInputHandler::SetAllowControl(bool value) {
    LastInput = Vector2::zero();
    AllowControl = value;
    // Only switching off clears the velocity, so a scripted walk must be started after this call.
    // desiredRot stays, and Update goes on turning towards it.
    if (!value) velocity = Vector3::zero();
}

void CharacterInputHandler::ProcessInput() {
    if (!AllowControl) return;
    Vector2 v = Joystick ? Joystick() : Vector2::zero();
    if (!OnPhone() && v.x == 0.0f && v.y == 0.0f)
        v = {eng::Input::GetAxis("Horizontal"), eng::Input::GetAxis("Vertical")};
    SetInput(v, false);
}

void CharacterInputHandler::SetInput(Vector2 input, bool instantMove) {
    if (input.x == 0.0f && input.y == 0.0f) {
        velocity = Vector3::zero();
        LastInput = Vector2::zero();
        return;
    }
    // Divided by |x| + |y|: a full diagonal push becomes (0.5, 0.5).
    input = input / (std::abs(input.x) + std::abs(input.y));
    LastInput = input;
    float angle = Vector2::Angle({0.0f, 1.0f}, input);
    // Angle is unsigned, so x supplies the sign. Input (-1, 0) gives -90; with a camera yaw of 30
    // the heading is -60 degrees and the velocity about (-0.87, 0, 0.5).
    if (input.x < 0.0f) angle = -angle;
    if (!camera) camera = eng::Camera::main();
    if (eng::Camera* cam = camera.get()) angle += cam->transform()->eulerAngles().y;
    desiredRot = angle;
    const float r = desiredRot * 0.017453292f;
    velocity = {std::sin(r), 0.0f, std::cos(r)};
    if (instantMove)
        if (eng::CharacterController* c = Controller.get(); c && c->isActiveAndEnabled())
            c->Move(velocity * Speed * eng::Time::deltaTime);
}

void CharacterInputHandler::Update() {
    ProcessInput();
    // With control on, ProcessInput has just reset y to 0, so y holds one frame's share of
    // gravity. With control off that reset is skipped and the shares add up. Speed scales the fall
    // as well as the walk.
    velocity = velocity + eng::Physics::gravity() * (eng::Time::deltaTime * weight);
    if (eng::CharacterController* c = Controller.get(); c && c->isActiveAndEnabled()) {
        c->Move(velocity * Speed * eng::Time::deltaTime);
        // The browser test steers with the stick and checks the character went somewhere.
        const Vector3 at = transform()->position();
        eng::PageState::Set("characterX", at.x);
        eng::PageState::Set("characterZ", at.z);
    }
    if (EnabledRot) {
        eng::Transform* t = transform();
        const Vector3 e = t->eulerAngles();
        // Only the yaw is steered; pitch and roll keep their current values.
        const eng::Quaternion target = eng::Quaternion::Euler(e.x, desiredRot, e.z);
        // The fixed step sets the rate, whatever the frame time.
        t->SetRotation(eng::Quaternion::Lerp(t->rotation(), target, eng::Mathf::Clamp01(dampingRot * eng::Time::fixedDeltaTime)));
    }
}

void CharacterInputHandler::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("Speed", Speed);
    f("weight", weight);
    f("EnabledRot", EnabledRot);
    f("dampingRot", dampingRot);
}
