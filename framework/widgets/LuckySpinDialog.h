#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "framework/ads/AdsEnums.h"
#include "framework/views/Dialog.h"

namespace eng {
class Transform;
class AudioSource;
class Text;
}  // namespace eng
class SpinConfig;
class UISpinController;
class UISpinItem;
class DiamondMainMenuAnimControl;
class UIReward;
class Timer;
class LocalData;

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
    // Says what the turn won: the prize's icon and amount under its name.
    eng::Ref<eng::GameObject> prizePopup;
    eng::Ref<UIReward> prizeReward;
    eng::Ref<eng::Text> prizeName;

    // What the game does with a failed advertisement (its notices); set by the game flow.
    static inline std::function<void(AdsEnums::AdError)> onShowAdsFail;

    // The "Free Spin" timer; null once the user-data store is gone.
    Timer* timer() const { return store_ ? timer_ : nullptr; }
    bool isFree() const { return isFree_; }

    void Awake() override;
    void OnDestroy() override;
    void OnWillShow(const eng::MethodArgs& params) override;
    void OnWillHide() override;
    void OnSpin();
    void ShowInfo();
    void OnBack() { Hide(); }
    // Closes the prize popup (and the big-win look with it).
    void ClosePrize();
    void UpdateButtonUI();

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    SpinConfig* Wheel() const;
    bool AdWheel() const;
    void ShowCountdown(bool shown);
    void ShowAds(std::function<void(bool)> done);
    void OnSpinEnded(UISpinItem* item);

    Timer* timer_ = nullptr;
    eng::Ref<LocalData> store_;  // owns timer_
    bool isFree_ = false;
};
