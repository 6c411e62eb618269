// Offscreen pictures of every view and dialog of the shipped game, in the state a player meets
// them, for looking at: <build>/tests/screenshots/<width>x<height>/<View>[-<state>].png, in a
// portrait phone window and two landscape desktop windows. Skipped where no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "framework/userdata/UserInventory.h"
#include "framework/widgets/AchievementsDialog.h"
#include "framework/features/SpinConfig.h"
#include "framework/widgets/LuckySpinDialog.h"
#include "framework/widgets/UISpinController.h"
#include "framework/widgets/UISpinItem.h"
#include "framework/widgets/UITab.h"
#include "framework/widgets/UITabLabel.h"
#include "game/boot/LoadingView.h"
#include "game/config/UserSaveData.h"
#include "game/menu/GameUtils.h"
#include "game/menu/MainmenuView.h"
#include "game/menu/ShopItem.h"
#include "game/menu/ShopView.h"
#include "game/menu/TabsItem.h"
#include "tests/game/screens/MainSceneFixture.h"

namespace {

// Takes the shipped game through its screens and saves a picture of each state. A picture passes
// once its file exists; how it looks is left to the person viewing it. SetUp makes a render
// backend for the window size given as the test parameter, puts it in the player loop and boots
// the game with 1,250 diamonds. Each test then opens a screen, waits for its animation and calls
// Shoot. Steps within a test build on one another, as the balance, the wheel's settings and the
// current view carry over from picture to picture.
constexpr float kFast = 1.0f / 20.0f;  // frame time while waiting for animations

class ScreenShotTest : public MainSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The backend and UI system join the loop before Boot, so the game starts with them running. A
    // skip leaves before the boot and the test body does not run, but TearDown still does, with no
    // backend to remove.
    void SetUp() override {
        MainSceneFixture::SetUp();
        // Set only when the environment names no driver, so a driver chosen from outside wins. It
        // has to happen before the backend is created.
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const std::string size = GetParam();
        try {
            backend_ = std::make_unique<eng::RenderBackend>(
                eng::LaunchOptions::Parse({"--headless", "--window", size, "--no-vsync"}));
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no GL context: " << e.what();
        }
        // Many frames go by between pictures; only the pictures need drawing.
        backend_->SetDrawOnlyScreenshots(true);
        // The loop gets a plain pointer while the test keeps ownership, so TearDown must take it
        // out of the loop before destroying it.
        eng::PlayerLoop::AddSubsystem(backend_.get());
        eng::UISystem::Get().EnsureInLoop();
        out_ = std::filesystem::current_path() / "screenshots" / size;
        std::filesystem::create_directories(out_);
        ASSERT_TRUE(Boot(kFast)) << "the main menu comes up";
        SetGold(1250);
        Wait(0.5f);
    }
    void TearDown() override {
        if (backend_) eng::PlayerLoop::RemoveSubsystem(backend_.get());
        backend_.reset();
        // The screen size is static and outlives the test, so the portrait size is put back for
        // whatever runs next in the process.
        eng::Screen::width = 720;
        eng::Screen::height = 1280;
        MainSceneFixture::TearDown();
    }
    // Coarse frames keep waits cheap: 0.6 seconds is about 12 frames.
    void Wait(float seconds) { RunFor(seconds, kFast); }
    // The request only queues the picture; the frames that follow draw and write it, so the file
    // is checked after them.
    void Shoot(const std::string& name) {
        const auto file = out_ / (name + ".png");
        backend_->RequestScreenshot(file);
        Step(2);
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
    // Presses the real tab label, so the panel switches as it would for a player. The enum value
    // doubles as the label's index.
    static void TapTab(ShopView* shop, TabType t) {
        auto* tabs = shop->gameObject()->FindChildByPath("Container/Shop/ShopPanel")->GetComponent<UITab>();
        tabs->GetTabLabel(static_cast<int>(t))->Button()->Press();
    }

    std::unique_ptr<eng::RenderBackend> backend_;
    std::filesystem::path out_;
};

TEST_P(ScreenShotTest, Dialogs) {
    Dialog* notice = Dialogs()->ShowWithParams("Notice", {std::string("Rewarded video is not ready. Please try again later!")});
    ASSERT_NE(notice, nullptr);
    Wait(0.6f);
    Shoot("Notice");
    notice->Hide(true);

    auto* spin = Dialogs()->FindDialog<LuckySpinDialog>("LuckySpin");
    ASSERT_NE(spin, nullptr);
    Call(Current(), "ShowLuckySpin");
    Wait(0.6f);
    Shoot("LuckySpin-free");
    // No frame runs between seeding and spinning, so nothing else can draw a number first and
    // change the prize.
    eng::Random::InitState(7);  // a small prize: the top prize has its own picture below
    spin->OnSpin();
    // Short enough to catch the wheel still turning; the long wait after it lets the prize come
    // up.
    Step(40);
    Shoot("LuckySpin-turning");
    Wait(8.0f);
    Shoot("LuckySpin-prize");
    Call(spin, "ClosePrize");
    Wait(0.3f);
    Shoot("LuckySpin-ads");
    // The top prize, as an advertisement turn that was watched.
    UISpinController* wheel = spin->spinController.get();
    UISpinItem* jackpot = nullptr;
    for (UISpinItem* i : wheel->SpinItems())
        if (wheel->Config()->IsBigReward(i->spinItemId)) jackpot = i;
    ASSERT_NE(jackpot, nullptr);
    // Answers the request for an advertisement at once as watched, so the turn goes ahead without
    // a real one. Passing the item to Spin then fixes the result.
    wheel->onRequestAd = [](std::function<void(bool)> done) { done(true); };
    wheel->Spin(jackpot);
    Wait(8.0f);
    Shoot("LuckySpin-bigwin");
    Call(spin, "ClosePrize");
    spin->Hide(true);

    // The same wheel paid for with diamonds: its price on the button, red when short.
    wheel->Config()->watchAd = false;
    Call(Current(), "ShowLuckySpin");
    // Switching the wheel off and on makes it take up the changed payment setting.
    wheel->gameObject()->SetActive(false);
    wheel->gameObject()->SetActive(true);
    Wait(0.6f);
    Shoot("LuckySpin-price");
    SetGold(40);
    Wait(0.1f);
    Shoot("LuckySpin-price-short");
    // Puts the advertisement mode and the balance back, because the pictures after this reuse the
    // wheel and expect 1,250 diamonds.
    wheel->Config()->watchAd = true;
    SetGold(1250);

    Call(spin, "ShowInfo");
    Wait(0.6f);
    Shoot("SpinInfo");
    Dialogs()->FindDialog("SpinInfo")->Hide(true);
    spin->Hide(true);

    // Achievements: the first goal of the diamond chain is reached with 1,250 diamonds.
    Call(Current(), "SettingButton");
    Wait(0.3f);
    Call(Current(), "ShowAchievements");
    auto* achievements = Dialogs()->FindDialog<AchievementsDialog>("Achievements");
    ASSERT_NE(achievements, nullptr);
    Wait(0.6f);
    Shoot("Achievements");
}

TEST_P(ScreenShotTest, Views) {
    Shoot("Mainmenu");
    Call(Current(), "SettingButton");
    Wait(0.3f);
    Shoot("Mainmenu-settings");
    Call(Current(), "SettingButton");

    Views()->Show("Loading");
    // No load is running, so the progress is set by hand to give a partly filled bar.
    FindView<LoadingView>("Loading")->Settingprogess(0.6f);
    Wait(0.5f);
    Shoot("Loading");

    Views()->Show("Mainmenu");
    Wait(0.5f);
    Call(Current(), "PlayButton");
    Wait(1.0f);
    Shoot("InGame");

    GameBroker* broker = Broker();
    struct End {
        bool won, checkpoint;
        int reborns;
        const char* file;
    };
    for (const End& e : {End{true, false, 1, "EndGame-win"}, End{false, false, 1, "EndGame-lose"},
                         End{false, true, 1, "EndGame-lose-checkpoint"},
                         End{false, true, 3, "EndGame-lose-checkpoint-ad"}}) {
        // Set before the view is shown, so the count is in place when it opens. The last two cases
        // differ only here: 1 gives the plain checkpoint picture, 3 the one with the
        // advertisement.
        broker->CheckPointRebornCount = e.reborns;
        Views()->ShowWithParams("EndGame", {e.won, e.checkpoint});
        Wait(2.5f);
        Shoot(e.file);
    }

    UserSaveData::Ins()->bonusMode = true;
    broker->BonusMode = true;
    Views()->ShowWithParams("InGame", {std::string("Sunny Meadow")});
    // The bonus run is staged, not played: the count is written directly, and the handler is
    // invoked by hand because writing the number notifies nobody.
    broker->CollectedDiamond = 12;
    broker->OnUpdateDiamondHandle.Invoke();
    Wait(0.6f);
    Shoot("InGame-bonus");
    Views()->ShowWithParams("EndBonusGame", {52, true});
    Wait(1.0f);
    Shoot("EndBonusGame-all");
    Views()->ShowWithParams("EndBonusGame", {37, false});
    Wait(1.0f);
    Shoot("EndBonusGame");
    View* bonus = Current();
    Call(bonus, "OnClaimClick");
    Wait(0.6f);
    Shoot("EndBonusGame-claim");
    // Claiming continues to the menu in its reduced form while the diamonds fly to the counter.
    Call(bonus, "OnClaimDiamondClick");
    // Thirty frames catch the diamonds in mid-flight; the six seconds after that let them land
    // before the last picture.
    Step(30);
    Shoot("Mainmenu-flyin");
    Wait(6.0f);
    Shoot("Mainmenu-nextmap");
}

TEST_P(ScreenShotTest, Shop) {
    // Gives the shop an item already owned, so the first picture shows that state too.
    UserSaveData::Ins()->UnlockItem(2, TabType::SkinItems);
    SetGold(650);
    ShopView* shop = OpenShop(false);
    ASSERT_NE(shop, nullptr);
    Wait(0.8f);
    Shoot("Shop");
    // Choosing without buying is what brings up the preview.
    Item(shop, TabType::SkinItems, 3)->ChooseItem();
    Wait(0.4f);
    Shoot("Shop-preview");
    TapTab(shop, TabType::AnimationItems);
    Wait(1.0f);
    Shoot("Shop-dances");
    TapTab(shop, TabType::ModelItems);
    Item(shop, TabType::ModelItems, 1)->ChooseItem();
    Wait(0.5f);
    Shoot("Shop-models");
    Call(shop, "GoBack");
    Wait(0.5f);

    shop = OpenShop(true);
    Item(shop, TabType::VipTrailItems, 1)->ChooseItem();
    Wait(1.2f);
    Shoot("Shop-trails");
    // Raised before the purchase so that it can be paid for. OnBuy takes no argument and works on
    // the chosen item, so ChooseItem has to come first.
    SetGold(2000);
    Item(shop, TabType::VipTrailItems, 2)->ChooseItem();
    shop->OnBuy();
    Step(20);
    Shoot("Shop-bought");
    Call(shop, "GoBack");
    Wait(0.5f);

    // Prizes and purchases side by side in the inventory, opened from the menu.
    UserInventory::Ins()->AddItem(GameUtils::GetItemIdFromConfig(1, TabType::SkinItems), 1);
    UserInventory::Ins()->AddItem(GameUtils::GetItemIdFromConfig(0, TabType::AnimationItems), 2);
    UserInventory::Ins()->AddItem(GameUtils::GetItemIdFromConfig(5, TabType::AnimationItems), 1);
    Call(Current(), "GoToView", {std::string("Inventory")});
    Wait(0.6f);
    Shoot("Inventory");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenShotTest, ::testing::Values("720x1280", "1280x720", "1920x1080"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ. The landscape sizes take their height: "1280x720" becomes
                             // Landscape720 and "1920x1080" becomes Landscape1080.
                             const std::string s = info.param;
                             return s == "720x1280" ? std::string("Portrait") : "Landscape" + s.substr(s.find('x') + 1);
                         });

}  // namespace
