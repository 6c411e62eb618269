#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "framework/foundation/Executer.h"
#include "framework/views/View.h"

namespace eng {
class Text;
}

// The end of a bonus run: the diamonds collected, claimed once or doubled for an advertisement.
class EndBonusGameView : public View {
public:
    eng::Ref<eng::GameObject> mainNode;
    eng::Ref<eng::GameObject> claimNode;
    eng::Ref<eng::GameObject> restartBtn;
    eng::Ref<eng::GameObject> claimAllEffect;
    eng::Ref<eng::GameObject> doubleBtn;
    eng::Ref<eng::Text> diamondText;
    // The reward panel: what claiming pays, and what doubling pays instead.
    eng::Ref<eng::Text> claimAmountText;
    eng::Ref<eng::Text> doubleAmountText;
    int collectedDiamond = 0;
    bool IsWin = false;

    void Awake() override;
    void OnWillShow(const eng::MethodArgs& params) override;
    void OnWillHide() override;
    void OnRestartClick();
    void OnClaimClick();
    void OnDoubleDiamondClick();
    void OnClaimDiamondClick();
    void DoContinue(int diamond, bool x2);

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    std::unique_ptr<LateExe::Executer> executer_;
    bool paid_ = false;  // the diamonds of this showing went to the balance
};
