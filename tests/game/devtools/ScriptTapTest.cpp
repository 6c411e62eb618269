/*
 * Plays tap scripts against a small two-canvas menu and checks which buttons report a click, or
 * which reason a refused tap gives. SetUp registers the script verbs before a test parses
 * anything, and turns off the static trace flag that TearDown turns back on. Run then steps the
 * script frame by frame, and each click lands in the clicks list in order. The refusal test first
 * asks LocateTapTarget directly, then shows the same kind of reason ending a real script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../engine/ui/UiFixture.h"
#include "engine/core/Registry.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/devtools/InputScript.h"
#include "game/devtools/RegisterDevtools.h"
#include "game/devtools/ScriptCommands.h"

using eng::RectTransform;
using eng::Vector2;

namespace {

// A menu canvas with a play button, and a dialog canvas above it.
class ScriptTap : public UiFixture {
protected:
    // The screen centre is at 360,640, so Play, 300 below it, sits at 360,340, the point the raw
    // tap in the first test uses. The dim cover stretches over its whole canvas, which sorts above
    // the menu at 10 against 0, and starts inactive so that taps get through.
    void SetUp() override {
        UiFixture::SetUp();
        eng::Application::Reset();
        eng::Registry registry;
        RegisterDevtools(registry);
        InputScript::trace = false;
        menu = MakeCanvas("Menu", 0);
        play = Button("Play", menu->transform(), {0, -300});
        Button("Shop", menu->transform(), {0, 300});
        dialogs = MakeCanvas("Dialogs", 10);
        cover = Node("Dim", dialogs->transform(), {0, 0}, {1, 1}, {0, 0});
        Add<eng::Image>(cover);
        cover->gameObject()->SetActive(false);
    }
    void TearDown() override {
        eng::Application::Reset();
        InputScript::trace = true;
        UiFixture::TearDown();
    }
    eng::Button* Button(const std::string& name, eng::Transform* parent, Vector2 pos) {
        RectTransform* rt = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, pos);
        Add<eng::Image>(rt);
        auto* b = Add<eng::Button>(rt);
        // The name is captured by value because the click comes after this call has returned.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // Frames of the script the way the game runs them.
    void Run(InputScript& s, int frames) {
        // Stops early when the script finishes or fails, so frames is only an upper limit.
        for (int i = 0; i < frames && !s.finished() && !s.failed(); ++i) {
            eng::Input::BeginFrame();
            s.Update();
            Frame();
        }
    }

public:
    // Public because the captureless lambdas in the case table reach these through a ScriptTap
    // reference, which protected access would not allow.
    eng::Canvas* menu = nullptr;
    eng::Canvas* dialogs = nullptr;
    eng::Button* play = nullptr;
    RectTransform* cover = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ScriptTap, TapsReachButtonsThroughThePlayersInputPath) {
    InputScript s = InputScript::Parse("tap Menu/Play\ntap Menu/Shop\ntap 360 340\n");
    Run(s, 20);
    EXPECT_TRUE(s.finished()) << s.failure();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Shop", "Play"}));
}

TEST_F(ScriptTap, ObjectsThatCannotBeTappedSayWhy) {
    struct Case {
        const char* path;
        std::function<void(ScriptTap&)> arrange;
        const char* why;
    };
    const Case cases[] = {
        {"Menu/Settings", nullptr, "no object Menu/Settings (Menu has no child Settings)"},
        {"Menu/Play", [](ScriptTap& t) { t.play->gameObject()->SetActive(false); }, "Menu/Play is inactive"},
        {"Menu/Play", [](ScriptTap& t) { t.cover->gameObject()->SetActive(true); }, "Menu/Play is covered by Dialogs/Dim"},
        {"Menu/Play", [](ScriptTap& t) { t.play->interactable = false; }, "Menu/Play is not interactable"},
        {"Menu/Play",
         [](ScriptTap& t) { static_cast<RectTransform*>(t.play->transform())->SetAnchoredPosition({0, -2000}); },
         "Menu/Play is off the screen, its centre at 360,-1360"},
        {"Menu", nullptr, "nothing takes taps at the centre of Menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Cases change shared objects, so each one starts from the same active, interactable,
        // uncovered button whatever the previous one did.
        play->gameObject()->SetActive(true);
        play->interactable = true;
        static_cast<RectTransform*>(play->transform())->SetAnchoredPosition({0, -300});
        cover->gameObject()->SetActive(false);
        if (c.arrange) c.arrange(*this);
        Vector2 p;
        std::string why;
        EXPECT_FALSE(ScriptCommands::LocateTapTarget(c.path, p, why));
        EXPECT_EQ(why, c.why);
    }
    // In a script the reason ends the run once the tap has waited its moment.
    eng::Application::Reset();
    // The loop left the cover switched off.
    cover->gameObject()->SetActive(true);
    InputScript s = InputScript::Parse("tap Menu/Play\n");
    Run(s, 600);
    EXPECT_EQ(s.failure(), "script:1: tap Menu/Play / Menu/Play is covered by Dialogs/Dim");
    EXPECT_EQ(eng::Application::exitCode(), InputScript::kFailed);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
