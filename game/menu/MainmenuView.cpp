/*
 * Drives the main menu: button handlers open views and dialogs, and event handlers keep the free
 * spin button and the map name current. Awake ties the view to the "Free Spin" timer and to the
 * application hold event, and OnDestroy unties it. The map name subscription is shorter lived,
 * running from OnWillShow to OnWillHide. The timer decides whether the free spin button is
 * visible: hidden while it runs, shown otherwise. The same timer supplies the delay for the
 * notification scheduled when the application is put on hold.
 */
#include "game/menu/MainmenuView.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "framework/ads/AdsManager.h"
#include "framework/audio/AudioMixerController.h"
#include "framework/audio/MusicController.h"
#include "framework/userdata/TimerListener.h"
#include "framework/services/PushNotificationManager.h"
#include "framework/services/RatingManager.h"
#include "framework/userdata/LocalData.h"
#include "framework/userdata/Timer.h"
#include "framework/userdata/UserTimer.h"
#include "framework/views/DialogManager.h"
#include "framework/views/ViewManager.h"
#include "framework/widgets/DiamondMainMenuAnimControl.h"
#include "framework/widgets/LuckySpinDialog.h"
#include "game/flow/GameBroker.h"

void MainmenuView::Awake() {
    View::Awake();
    executer_ = std::make_unique<LateExe::Executer>(this);
    isShowSetting = false;
    // This reference has to be set for the timer to be usable, because timer() returns null
    // without it.
    store_ = LocalData::Ins();
    if (UserTimer* timers = UserTimer::Ins()) timer_ = timers->FindOrCreate("Free Spin");
    if (timer_) {
        if (TimerListener* listener = TimerListener::Ins()) listener->Listen(timer_);
        // OnEnded takes handlers keyed by owner, while OnStart is a single slot that the next
        // assignment overwrites. Both lambdas capture this, so OnDestroy has to clear them.
        timer_->OnEnded.Add(this, [this] { ShowFreeSpinBtn(); });
        timer_->OnStart = [this] { HideFreeSpinBtn(); };
    }
    if (PushNotificationManager* push = PushNotificationManager::Ins())
        push->OnApplicationHold.Add(this, [this] { ScheduleGameNotification(); });
    // The wheel's failed advertisements get the game's notices.
    LuckySpinDialog::onShowAdsFail = [](AdsEnums::AdError error) {
        if (GameBroker* broker = GameBroker::Ins()) broker->HandleShowAdsFail(error);
    };
}

void MainmenuView::OnDestroy() {
    // Goes through timer(), not timer_, since the store that owns the timer may already be gone
    // when the view is destroyed.
    if (Timer* t = timer()) {
        t->OnEnded.Remove(this);
        t->OnStart = nullptr;
    }
    if (PushNotificationManager* push = PushNotificationManager::Ins()) push->OnApplicationHold.Remove(this);
    View::OnDestroy();
}

void MainmenuView::OnWillShow(const eng::MethodArgs& params) {
    int diamonds = 0;
    // The optional first argument is a diamond count; without it the count stays 0 and no
    // animation plays below.
    if (!params.empty()) eng::detail::ArgCast(params[0], diamonds);
    GameBroker* broker = GameBroker::Ins();
    if (broker) {
        // Removing first keeps a single subscription when the view is shown twice without a hide
        // between. It is in place before SetPreviewMode, so a map name announced during that call
        // reaches the label.
        broker->OnUpdateLevelMapHandle.Remove(this);
        broker->OnUpdateLevelMapHandle.Add(this, [this](const std::string& n) { UpdateNameMap(n); });
    }
    // The settings panel comes back as it was left, because the flag outlives a hide.
    if (auto* g = settingGroup.get()) g->SetActive(isShowSetting);
    UpdateUI();
    if (ViewManager* views = ViewManager::Ins())
        if (eng::UIElement* bg = views->background.get()) bg->Hide(true);
    if (MusicController* music = MusicController::Ins()) {
        music->PlayMenuMusic();
        if (AudioMixerController* sfx = music->ingameSfxMixer.get()) sfx->ToMute(0.3f);
    }
    if (broker) broker->SetPreviewMode();
    if (diamonds > 0) PlayDiamondAnim(false);
    Timer* t = timer();
    // A missing timer counts as not running, so the button is shown then too.
    if (t && t->Started)
        HideFreeSpinBtn();
    else
        ShowFreeSpinBtn();
}

void MainmenuView::OnWillHide() {
    View::OnWillHide();
    if (GameBroker* broker = GameBroker::Ins()) broker->OnUpdateLevelMapHandle.Remove(this);
}

void MainmenuView::PlayButton() {
    if (MusicController* music = MusicController::Ins()) music->PlayRandomIngameMusic();
    GameBroker::Ins()->PlayMap();
}

// Both shop buttons open the same view; the flag tells it which one was pressed.
void MainmenuView::ShopButton() { ViewManager::Ins()->ShowWithParams("Shop", {false}); }

void MainmenuView::ShopVipButton() { ViewManager::Ins()->ShowWithParams("Shop", {true}); }

void MainmenuView::ShowLuckySpin() {
    eng::Debug::Log("LuckySpin");
    DialogManager::Ins()->Show("LuckySpin");
}

void MainmenuView::ShowAchievements() {
    DialogManager::Ins()->Show("Achievements");
}

void MainmenuView::RateUs() { RatingManager::Ins()->showRating("", {}); }

void MainmenuView::SettingButton() {
    isShowSetting = !isShowSetting;
    if (auto* g = settingGroup.get()) g->SetActive(isShowSetting);
}

void MainmenuView::UpdateUI() {
    if (AdsManager* ads = AdsManager::Ins()) ads->HideBanner(true);
}

void MainmenuView::ShowFreeSpinBtn() {
    if (auto* g = freeSpinBtn.get()) g->SetActive(true);
}

void MainmenuView::HideFreeSpinBtn() {
    if (auto* g = freeSpinBtn.get()) g->SetActive(false);
}

void MainmenuView::UpdateNameMap(const std::string& mapName) {
    if (auto* t = nameMapText.get()) t->SetText(mapName);
}

void MainmenuView::SetShowFull() {
    if (auto* g = container.get()) g->SetActive(true);
}

void MainmenuView::SetShowLess() {
    if (auto* g = container.get()) g->SetActive(false);
}

void MainmenuView::PlayDiamondAnim(bool) {
    if (auto* anim = diamondAnimControl.get()) anim->ActionMoveAnimation(targetDiamond.get(), true, nullptr);
}

// Runs from the hold event and schedules nothing unless the free spin timer is started with time
// left. RemainingTime is divided by 1e7 to get the delay, so 36000000000 becomes 3600.
void MainmenuView::ScheduleGameNotification() {
    Timer* t = timer();
    if (!t || !t->Started) return;
    const double remaining = static_cast<double>(t->RemainingTime()) / 1e7;
    if (remaining <= 0.0) return;
    if (PushNotificationManager* push = PushNotificationManager::Ins())
        push->addScheduleNotify(remaining, "Free Spin available. Claim it now!", "", "");
}

void MainmenuView::Reflect(eng::Fields& f) {
    View::Reflect(f);
    f("settingGroup", settingGroup);
    f("container", container);
    f("freeSpinBtn", freeSpinBtn);
    f("btn_Play", btn_Play);
    f("playText", playText);
    f("nameMapText", nameMapText);
    f("diamondAnimControl", diamondAnimControl);
    f("targetDiamond", targetDiamond);
}

// The strings are the lookup keys and are independent of the C++ names, so a renamed method keeps
// its old key until the string is changed too.
void MainmenuView::RegisterMethods(eng::MethodTable& t) {
    View::RegisterMethods(t);
    t.Add("PlayButton", &MainmenuView::PlayButton);
    t.Add("ShopButton", &MainmenuView::ShopButton);
    t.Add("ShopVipButton", &MainmenuView::ShopVipButton);
    t.Add("ShowLuckySpin", &MainmenuView::ShowLuckySpin);
    t.Add("SettingButton", &MainmenuView::SettingButton);
    t.Add("ShowAchievements", &MainmenuView::ShowAchievements);
    t.Add("RateUs", &MainmenuView::RateUs);
    t.Add("SetShowFull", &MainmenuView::SetShowFull);
    t.Add("SetShowLess", &MainmenuView::SetShowLess);
}
