#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/characters/BaseCharacter.h"

class CharacterInputHandler;
class MainCharacterHint;

// The player's character: control and colliders switched together, an automatic walk
// to a point, forced turns, show and hide, and the dance choice.
class MainCharacter : public BaseCharacter {
public:
    CharacterInputHandler* InputHandler();
    MainCharacterHint* McHint();

    bool AllowControl();
    void SetAllowControl(bool value);
    bool ActiveController();
    void SetActiveController(bool value);

    void OnInit() override;
    void SetActive(bool active) override;
    void StopMove();
    void ForceRotation(float angle);
    // Walks towards position (turned by the camera's yaw like joystick input); returns the seconds it takes.
    float MoveTo(const eng::Vector3& position);
    void SetDance(int danceId);
    void Show(bool show);

    void Update() override;

private:
    eng::Ref<CharacterInputHandler> _inputHandler;
    eng::Ref<MainCharacterHint> _mcHint;
};
