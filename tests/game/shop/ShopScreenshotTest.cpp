// Offscreen pictures of the shop for looking at: portrait and landscape, each tab, a purchase.
// Written to <build>/tests/screenshots/; skipped where no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenshotWriter.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UISystem.h"
#include "framework/widgets/UITab.h"
#include "tests/game/shop/ShopViewFixture.h"

namespace {

// Each test calls Open() with a window size first, then sets the shop up and takes its pictures
// with Shot(). The steps between pictures give animations time to move on.
class ShopScreenshotTest : public ShopViewFixture {
protected:
    void Open(int w, int h) {
        eng::RenderSettings::Reset();
        // Chosen before the backend is made, since SDL reads the variable when its video part
        // starts. A driver already set in the environment is kept.
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        eng::LaunchOptions o = eng::LaunchOptions::Parse({"--headless", "--window", size, "--no-vsync"});
        try {
            backend_ = std::make_unique<eng::RenderBackend>(o);
        } catch (const std::exception& e) {
            // Skipping returns from Open() only, not from the test that called it, which is why
            // each test looks at backend_ next.
            GTEST_SKIP() << "no GL context: " << e.what();
        }
        // The loop is given a plain pointer while this fixture keeps ownership, so it has to be
        // taken out again before the backend goes.
        eng::PlayerLoop::AddSubsystem(backend_.get());
        eng::UISystem::Get().EnsureInLoop();
        eng::UiDrawList::SetBuilder(&eng::UISystem::BuildDrawList);
        auto* sun = eng::GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({40, 25, 0});
        sun->AddComponent<eng::Light>();
        dir_ = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(dir_);
    }
    // Undoes Open() in an order that matters: the backend leaves the loop before it is destroyed.
    // The draw list builder and the screen size are static and would otherwise carry over, such as
    // 1280 by 720 from the landscape test.
    void TearDown() override {
        if (backend_) eng::PlayerLoop::RemoveSubsystem(backend_.get());
        backend_.reset();
        eng::UiDrawList::SetBuilder(nullptr);
        eng::Screen::width = 720;
        eng::Screen::height = 1280;
        ShopViewFixture::TearDown();
    }
    void Shot(const std::string& name) {
        // Lets the latest taps reach the screen before the picture is taken.
        Step(2);
        const auto file = dir_ / (name + ".png");
        ASSERT_TRUE(eng::ScreenshotWriter::Capture(file, eng::Screen::width, eng::Screen::height)) << file;
    }
    // Presses the tab's own button, as a player would; the enum value doubles as the label's
    // index.
    void Tap(TabType t) { TabControl()->GetTabLabel(static_cast<int>(t))->Button()->Press(); }

    std::unique_ptr<eng::RenderBackend> backend_;
    std::filesystem::path dir_;
};

TEST_F(ShopScreenshotTest, Portrait) {
    Open(720, 1280);
    if (!backend_) return;
    SetGold(650);
    // Owned before the shop opens, so the first picture has a bought skin next to ones that 650
    // gold can and cannot pay for.
    Save()->UnlockItem(2, TabType::SkinItems);
    OpenShop(false);
    RunFor(0.6f);
    Shot("shop_portrait_skins");
    Item(TabType::SkinItems, 3)->ChooseItem();
    RunFor(0.3f);
    Shot("shop_portrait_skin_preview");
    Tap(TabType::AnimationItems);
    RunFor(1.0f);
    Shot("shop_portrait_dances");
    Tap(TabType::ModelItems);
    Item(TabType::ModelItems, 1)->ChooseItem();
    RunFor(0.4f);
    Shot("shop_portrait_models");
    Tap(TabType::VipTrailItems);
    Item(TabType::VipTrailItems, 1)->ChooseItem();
    RunFor(1.2f);
    Shot("shop_portrait_trails");
    // Raised so that the purchase goes through; the picture follows only 0.35 seconds later, while
    // its effect can still be running.
    SetGold(2000);
    Item(TabType::VipTrailItems, 2)->ChooseItem();
    view->OnBuy();
    RunFor(0.35f);
    Shot("shop_portrait_bought");
}

TEST_F(ShopScreenshotTest, Landscape) {
    Open(1280, 720);
    if (!backend_) return;
    SetGold(300);
    OpenShop(false, 0.5f);  // the shipped canvas match
    RunFor(0.6f);
    Shot("shop_landscape_skins");
    Tap(TabType::VipTrailItems);
    Item(TabType::VipTrailItems, 3)->ChooseItem();
    RunFor(1.0f);
    Shot("shop_landscape_trails");
}

TEST_F(ShopScreenshotTest, EveryDanceWithASkin) {
    Open(720, 1280);
    if (!backend_) return;
    // The skin is unlocked and selected before the shop opens, so the character wears it in every
    // dance.
    Save()->UnlockItem(8, TabType::SkinItems);
    Save()->skinIdShop = 8;
    OpenShop(false);
    Tap(TabType::AnimationItems);
    // Runs over the tab's own list, so an added dance gets its picture without a change here.
    for (int ip = 0; ip < static_cast<int>(Tab(TabType::AnimationItems)->listShopItem.size()); ++ip) {
        Item(TabType::AnimationItems, ip)->ChooseItem();
        RunFor(0.45f);  // into the dance, away from its first pose
        Shot("shop_dance_" + std::to_string(ip));
    }
}

}  // namespace
