#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {
class Camera;
class CharacterController;
}  // namespace eng

// Turns the joystick (or, off the phone, the keyboard axes while the joystick is centred)
// into a heading relative to the camera and moves the capsule at a fixed speed.
class CharacterInputHandler : public eng::Behaviour {
public:
    float Speed = 10.0f;
    float weight = 10.0f;
    // The on-screen joystick's (horizontal, vertical); empty when there is none.
    std::function<eng::Vector2()> Joystick;
    eng::Ref<eng::CharacterController> Controller;
    bool EnabledRot = true;
    eng::Vector2 LastInput;
    bool AllowControl = true;
    float dampingRot = 10.0f;
    float desiredRot = 0.0f;
    eng::Vector3 velocity;
    eng::Ref<eng::Camera> camera;

    bool ActiveController() const;
    void SetActiveController(bool active);
    bool GetAllowControl() const { return AllowControl; }
    void SetAllowControl(bool value);

    void ProcessInput();
    void SetInput(eng::Vector2 input, bool instantMove);

    void Awake() override;
    void Update() override;
    void Reflect(eng::Fields& f) override;

    // Whether this build runs on a phone (where only the joystick steers).
    static bool OnPhone();
};
