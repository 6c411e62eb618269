#pragma once
#include "engine/core/Ref.h"
#include "framework/views/View.h"

namespace eng {
class Text;
class Joystick;
class UIElement;
}  // namespace eng

// The screen of a run: map name, diamonds of this run, bonus titles, the joystick, and
// on the first run a hint on how to steer that fades once the character moves.
class InGameView : public View {
public:
    // The player's prefs key set once the steering hint has done its job.
    static constexpr const char* kSteerHintSeen = "SteerHintSeen";

    eng::Ref<eng::Text> mapText;
    eng::Ref<eng::Text> diamondText;
    eng::Ref<eng::Joystick> joystick;
    eng::Ref<eng::GameObject> titleDiamond;
    eng::Ref<eng::GameObject> titleBonus;
    eng::Ref<eng::UIElement> steerHint;
    eng::Ref<eng::Text> steerHintText;

    void Awake() override;
    void OnDestroy() override;
    void OnWillShow(const eng::MethodArgs& params) override;
    void OnWillHide() override;
    void UpdateDiamond();
    // Back to the main menu; a run still going is asked about first.
    void BackToMainMenu();
    void Update() override;

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    void ShowSteerHint();
    void FadeSteerHintOnFirstMove();
    bool _steerHintUp = false;
};
