#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/Ref.h"
#include "framework/foundation/IObserver.h"

namespace eng {
class Transform;
class Button;
class Tween;
}  // namespace eng
class UISpinItem;
class SfxPlayer;
class SfxSingleChannelPlayer;
class UIPrice;
class SpinConfig;
class SpinItemConfig;

// A prize wheel: draws a segment by weight, takes the price (or asks for an ad), turns the
// wheel so the segment lands under the pointer, then pays the prize.
class UISpinController : public eng::Behaviour, public IObserver {
public:
    int spinId = -1;
    eng::Ref<eng::Transform> cursor;
    float angleSpeed = 750.0f;
    float round = 10.0f;
    bool isPremium = false;
    float anglePadding = 15.0f;
    eng::Ref<SfxPlayer> sfxPlayer;
    eng::Ref<UIPrice> price;
    eng::Ref<eng::Button> spinButton;
    // Ticks as the wheel passes its haptic steps; on a channel, so ticks never pile up.
    eng::Ref<SfxSingleChannelPlayer> tickSfx;
    eng::PersistentEvent onStart;
    eng::PersistentEvent onStop;

    std::function<void(UISpinItem*)> onEnded;
    std::function<void(std::function<void(bool)>)> onRequestAd;
    int spinLastPoint = 0;

    SpinConfig* Config() const;
    std::vector<UISpinItem*> SpinItems() const;
    UISpinItem* SelectedItem() const { return selectedItem_.get(); }
    bool IsSpinning() const { return static_cast<bool>(spinLT_); }

    void AddSpinItem(UISpinItem* item);
    UISpinItem* FindSpinItem(const SpinItemConfig& prize) const;
    void Spin() { Spin(nullptr); }
    void Spin(UISpinItem* selectedItem);
    // The segment a weighted draw picks; null with no segments.
    UISpinItem* CalculateSelectedItem() const;
    // One haptic step per sixth of each half of the turn.
    void SpinHaptic(float halfPhase);
    void UpdateUI();
    void OnNotify(IObservable* data, const std::vector<std::string>& scopes) override;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    void DoSpin();
    void TurnTo(eng::Transform* turning, float endAngle, bool haptics);
    void OnSpinDone(UISpinItem* item);

    std::vector<eng::Ref<UISpinItem>> spinItems_;
    eng::Ref<UISpinItem> selectedItem_;
    eng::Ref<eng::Tween> spinLT_;
    int prizeTicket_ = 0;  // the turning wheel's promised prize (RewardHandler::Promise)
    bool subscribed_ = false;
};
