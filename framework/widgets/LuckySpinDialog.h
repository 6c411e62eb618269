#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "framework/ads/AdsEnums.h"
#include "framework/views/Dialog.h"

namespace eng {
class Transform;
class AudioSource;
}  // namespace eng
class UISpinController;
class UISpinItem;
class DiamondMainMenuAnimControl;
class Timer;

// The prize wheel dialog: one free turn whenever the "Free Spin" timer is not running,
// otherwise a turn costs a rewarded advertisement.
class LuckySpinDialog : public Dialog {
public:
    eng::Ref<UISpinController> spinController;
    eng::Ref<eng::GameObject> bigWin;
    eng::Ref<DiamondMainMenuAnimControl> animControl;
    eng::Ref<eng::Transform> targetAnimDiamond;
    eng::Ref<eng::GameObject> freeSpinUI;
    eng::Ref<eng::GameObject> adsSpinUI;
    eng::Ref<eng::GameObject> timerTextUI;
    eng::Ref<eng::AudioSource> bigWinSfx;

    // What the game does with a failed advertisement (its notices); set by the game flow.
    static inline std::function<void(AdsEnums::AdError)> onShowAdsFail;

    Timer* timer() const { return timer_; }
    bool isFree() const { return isFree_; }

    void Awake() override;
    void OnDestroy() override;
    void OnWillShow(const eng::MethodArgs& params) override;
    void OnWillHide() override;
    void OnSpin();
    void ShowInfo();
    void OnBack() { Hide(); }
    void UpdateButtonUI();

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    void ShowAds(std::function<void(bool)> done);
    void OnSpinEnded(UISpinItem* item);

    Timer* timer_ = nullptr;
    bool isFree_ = false;
    uint64_t endedListener_ = 0;
};
