#pragma once
#include "engine/core/Ref.h"
#include "framework/views/View.h"

namespace eng {
class Text;
class Joystick;
}  // namespace eng

// The screen of a run: map name, diamonds of this run, bonus titles, the joystick.
class InGameView : public View {
public:
    eng::Ref<eng::Text> mapText;
    eng::Ref<eng::Text> diamondText;
    eng::Ref<eng::Joystick> joystick;
    eng::Ref<eng::GameObject> titleDiamond;
    eng::Ref<eng::GameObject> titleBonus;

    void Awake() override;
    void OnDestroy() override;
    void OnWillShow(const eng::MethodArgs& params) override;
    void UpdateDiamond();
    // Back to the main menu; a run still going is asked about first.
    void BackToMainMenu();
    void Update() override;

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;
};
