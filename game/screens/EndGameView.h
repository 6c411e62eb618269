#pragma once
#include "engine/core/Ref.h"
#include "framework/views/View.h"

class AdsAdmobNative;

// The end of a normal run: a win panel or one of two loss panels, the reborn buttons.
class EndGameView : public View {
public:
    eng::Ref<eng::GameObject> winNode;
    eng::Ref<eng::GameObject> loseNode;
    eng::Ref<eng::GameObject> loseWithCheckpointNode;
    eng::Ref<eng::GameObject> rebornButtonWithAds;
    eng::Ref<eng::GameObject> rebornButtonNoAds;
    eng::Ref<::AdsAdmobNative> AdsAdmobNative;

    void Awake() override;
    void OnWillShow(const eng::MethodArgs& params) override;
    void OnWillHide() override;
    void OnRestartClick();
    void OnRebornClick(bool hasAds);
    void OnRewardModeClick();

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;
};
