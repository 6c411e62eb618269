#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/userdata/Timer.h"
#include "framework/userdata/UserTimer.h"
#include "framework/views/DialogManager.h"
#include "framework/views/ViewManager.h"
#include "framework/widgets/LuckySpinDialog.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

// Draws every screen offscreen and writes it as a PNG under <build>/tests/screenshots,
// in portrait and in a landscape desktop window.
class ScreenShotTest : public ProgressionTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        eng::RenderSettings::Reset();
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const std::string size = GetParam();
        try {
            backend_ = std::make_unique<eng::RenderBackend>(
                eng::LaunchOptions::Parse({"--headless", "--window", size, "--no-vsync"}));
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no GL context: " << e.what();
        }
        eng::PlayerLoop::AddSubsystem(backend_.get());
        eng::UISystem::Get().EnsureInLoop();
        out_ = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(out_);
        suffix_ = "-" + size;

        eng::GameObject* cam = eng::GameObject::Create("Camera");
        cam->transform()->SetPosition({0, 6, -10});
        cam->transform()->SetEulerAngles({20, 0, 0});
        cam->AddComponent<eng::Camera>();

        eng::GameObject* canvas = eng::GameObject::Create("Canvas");
        canvas->ReplaceTransform(std::make_unique<eng::RectTransform>());
        // The whole 720x1280 layout stays on screen: match the width in portrait, the height in landscape.
        canvas->AddComponent<eng::CanvasScaler>()->matchWidthOrHeight = size == "720x1280" ? 0.0f : 1.0f;
        canvas->AddComponent<eng::Canvas>();
        eng::GameObject* holder = eng::GameObject::Create("Dialogs", canvas->transform());
        auto* rt = static_cast<eng::RectTransform*>(holder->ReplaceTransform(std::make_unique<eng::RectTransform>()));
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        dialogs_ = holder->AddComponent<DialogManager>();
        eng::GameObject* viewHolder = eng::GameObject::Create("Views", canvas->transform());
        holder->transform()->SetSiblingIndex(1);
        auto* vrt = static_cast<eng::RectTransform*>(viewHolder->ReplaceTransform(std::make_unique<eng::RectTransform>()));
        vrt->SetAnchors({0, 0}, {1, 1});
        vrt->SetOffsetMin({0, 0});
        vrt->SetOffsetMax({0, 0});
        views_ = viewHolder->AddComponent<ViewManager>();
        Step(2);
    }
    void TearDown() override {
        if (backend_) eng::PlayerLoop::RemoveSubsystem(backend_.get());
        backend_.reset();
        eng::RenderSettings::Reset();
        eng::Screen::width = 720;
        eng::Screen::height = 1280;
        DialogManager::ResetSingleton();
        ViewManager::ResetSingleton();
        ProgressionTest::TearDown();
    }
    void Shoot(const std::string& name) {
        const auto file = out_ / (name + suffix_ + ".png");
        backend_->RequestScreenshot(file);
        Step(2);
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
    std::unique_ptr<eng::RenderBackend> backend_;
    DialogManager* dialogs_ = nullptr;
    ViewManager* views_ = nullptr;
    std::filesystem::path out_;
    std::string suffix_;
};

TEST_P(ScreenShotTest, Dialogs) {
    Dialog* notice = dialogs_->ShowWithParams("Notice", {std::string("Rewarded video is not ready. Please try again later!")});
    ASSERT_NE(notice, nullptr);
    Step(40);
    Shoot("notice");
    notice->Hide(true);

    auto* spin = dialogs_->FindDialog<LuckySpinDialog>("LuckySpin");
    ASSERT_NE(spin, nullptr);
    dialogs_->Show("LuckySpin");
    Step(40);
    Shoot("luckyspin-free");
    spin->OnSpin();
    RunFor(1.5f);
    Shoot("luckyspin-turning");
    RunFor(5.0f);
    Shoot("luckyspin-ads");
    spin->bigWin->SetActive(true);
    Shoot("luckyspin-bigwin");
    spin->Hide(true);

    dialogs_->Show("SpinInfo");
    Step(40);
    Shoot("spininfo");
}

TEST_P(ScreenShotTest, Views) {
    struct Shot {
        const char* view;
        eng::MethodArgs params;
        const char* file;
    };
    const std::vector<Shot> shots = {
        {"Mainmenu", {}, "mainmenu"},
        {"InGame", {std::string("Candy Valley")}, "ingame"},
        {"EndGame", {true, false}, "endgame-win"},
        {"EndGame", {false, false}, "endgame-lose"},
        {"EndGame", {false, true}, "endgame-lose-checkpoint"},
        {"EndBonusGame", {37, false}, "endbonus"},
        {"EndBonusGame", {52, true}, "endbonus-all"},
    };
    for (const Shot& s : shots) {
        ASSERT_NE(views_->ShowWithParams(s.view, s.params), nullptr) << s.view;
        Step(40);
        Shoot(s.file);
    }
    auto* bonus = views_->FindView<View>("EndBonusGame");
    if (const auto* claim = bonus->Methods().Find("OnClaimClick")) (*claim)(*bonus, {});
    Step(20);
    Shoot("endbonus-claim");
    auto* menu = views_->ShowWithParams("Mainmenu", {25, true});
    if (const auto* toggle = menu->Methods().Find("SettingButton")) (*toggle)(*menu, {});
    RunFor(0.9f);
    Shoot("mainmenu-flyin-settings");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenShotTest, ::testing::Values("720x1280", "1280x720"),
                         [](const auto& info) { return std::string(info.param[0] == '7' ? "Portrait" : "Landscape"); });

}  // namespace
