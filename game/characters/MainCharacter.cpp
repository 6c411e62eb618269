/*
 * Adds player control to the base character by passing calls to an input handler and an animation
 * driver, either of which may be absent. The input handler moves the object and records the last
 * input; Update here reads that record each frame and calls Run or Stop to match. SetActive
 * switches control, controller and colliders as one, while MoveTo starts a scripted walk through
 * the same input path.
 */
#include "game/characters/MainCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/characters/AnimatorHandler.h"
#include "game/characters/CharacterInputHandler.h"
#include "game/characters/MainCharacterHint.h"
#include "game/config/GameConfig.h"

CharacterInputHandler* MainCharacter::InputHandler() {
    if (!_inputHandler) _inputHandler = GetComponent<CharacterInputHandler>();
    return _inputHandler.get();
}

MainCharacterHint* MainCharacter::McHint() {
    if (!_mcHint) _mcHint = GetComponentInChildren<MainCharacterHint>(true);
    return _mcHint.get();
}

bool MainCharacter::AllowControl() {
    CharacterInputHandler* h = InputHandler();
    return h && h->GetAllowControl();
}
void MainCharacter::SetAllowControl(bool value) {
    if (CharacterInputHandler* h = InputHandler()) h->SetAllowControl(value);
}
bool MainCharacter::ActiveController() {
    CharacterInputHandler* h = InputHandler();
    return h && h->ActiveController();
}
void MainCharacter::SetActiveController(bool value) {
    if (CharacterInputHandler* h = InputHandler()) h->SetActiveController(value);
}

void MainCharacter::OnInit() {
    BaseCharacter::OnInit();
    if (CharacterInputHandler* h = InputHandler()) h->Speed = GameConfig::Ins()->characterSpeed;
    if (MainCharacterHint* hint = McHint(); hint && !hint->gameObject()->activeSelf()) hint->gameObject()->SetActive(true);
}

void MainCharacter::SetActive(bool active) {
    IsActive = active;
    SetAllowControl(active);
    SetActiveController(active);
    for (eng::Collider* c : GetComponents<eng::Collider>()) c->SetEnabled(active);
    if (!active)
        if (::AnimatorHandler* a = AnimatorHandler()) a->Stop();
}

void MainCharacter::StopMove() {
    if (CharacterInputHandler* h = InputHandler()) h->SetInput({0.0f, 0.0f}, false);
    if (::AnimatorHandler* a = AnimatorHandler()) a->Stop();
}

void MainCharacter::ForceRotation(float angle) {
    // Without this the input handler's Update would turn the object back towards its old heading.
    if (CharacterInputHandler* h = InputHandler()) h->desiredRot = angle;
    const eng::Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({e.x, angle, e.z});
}

float MainCharacter::MoveTo(const eng::Vector3& position) {
    const eng::Vector3 d = position - transform()->position();
    // SetActive(false) disables the controller, and the immediate step in SetInput needs it
    // enabled.
    SetActiveController(true);
    CharacterInputHandler* h = InputHandler();
    if (!h) return 0.0f;
    const eng::Vector3 dn = d.normalized();
    // Moves one step now and leaves the velocity set, so later Updates carry the walk on as long
    // as AllowControl is false; with it true, ProcessInput replaces the velocity.
    h->SetInput({dn.x, dn.z}, true);
    if (::AnimatorHandler* a = AnimatorHandler()) a->Run();
    // The velocity has unit length before Speed is applied, so 20 units at Speed 10 take 2
    // seconds. A height difference counts in the distance. Nothing here ends the walk on arrival;
    // StopMove does that.
    return d.magnitude() / h->Speed;
}

void MainCharacter::SetDance(int danceId) {
    if (::AnimatorHandler* a = AnimatorHandler()) {
        a->IDDance(danceId);
        a->Dance(true);
    }
}

void MainCharacter::Show(bool show) {
    ForceRotation(0.0f);
    gameObject()->SetActive(show);
}

void MainCharacter::Update() {
    // While inactive, the last animation request is left alone.
    if (!IsActive) return;
    ::AnimatorHandler* a = AnimatorHandler();
    if (!a) return;
    CharacterInputHandler* h = InputHandler();
    if (h && !(h->LastInput.x == 0.0f && h->LastInput.y == 0.0f))
        a->Run();
    else
        a->Stop();
}
