/*
 * Runs the music, sound and haptics toggles through one shared scenario. A case stores the switch
 * as off, builds the control, and checks that toggle and sprite show it; then it flips the toggle
 * and reads the switch back from its manager. Finally the switch is changed behind the toggle's
 * back, and re-enabling the object has to bring the display up to date.
 */
#include <functional>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/audio/UIHapticToggle.h"
#include "framework/audio/UIMusicToggle.h"
#include "framework/audio/UISoundToggle.h"
#include "framework/userdata/BasicUserData.h"
#include "tests/framework/audio/SoundTestSupport.h"

namespace {

// Members are public because the lambdas in the case table call Build through a reference to this
// class, which protected access would not allow.
class UISwitchToggleTest : public SoundTest {
public:
    void SetUp() override {
        SoundTest::SetUp();
        // The two sprites have equal contents and are told apart by address alone.
        on = eng::Sprite::Create(nullptr, {0, 0, 8, 8});
        off = eng::Sprite::Create(nullptr, {0, 0, 8, 8});
    }
    // A toggle control with its image and the switch component T, as content builds it.
    template <class T>
    UISwitchToggle* Build() {
        // Image, toggle and sprites are in place before the object is activated, so the switch
        // finds them when it wakes. Each call points image and toggle at the newest control.
        return Make<T>("Switch", [this](T& t) {
            auto* go = t.gameObject();
            image = go->template AddComponent<eng::Image>();
            toggle = go->template AddComponent<eng::Toggle>();
            toggle->targetGraphic = image;
            t.onImage = on.get();
            t.offImage = off.get();
        });
    }
    // The fixture owns the sprites; the switch components just refer to them.
    std::unique_ptr<eng::Sprite> on, off;
    eng::Image* image = nullptr;
    eng::Toggle* toggle = nullptr;
};

struct SwitchCase {
    const char* name;
    std::function<UISwitchToggle*(UISwitchToggleTest&)> build;
    std::function<void(bool)> store;  // the switch as a previous run left it
    std::function<bool()> read;       // the switch as the game sees it
};

TEST_F(UISwitchToggleTest, TogglesShowTheirSwitchAndChangeIt) {
    const SwitchCase cases[] = {
        {"music", [](UISwitchToggleTest& t) { return t.Build<UIMusicToggle>(); },
         [](bool v) { BasicUserData::Ins()->musicOn = v; }, [] { return MusicController::Ins()->IsMusicOn(); }},
        {"sound", [](UISwitchToggleTest& t) { return t.Build<UISoundToggle>(); },
         [](bool v) { BasicUserData::Ins()->soundOn = v; }, [] { return MusicController::Ins()->IsSfxOn(); }},
        {"haptics", [](UISwitchToggleTest& t) { return t.Build<UIHapticToggle>(); },
         [](bool v) { HapticManager::Ins()->IsHapticAvailable = v; }, [] { return HapticManager::Ins()->IsHapticAvailable; }},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before building, because the control reads the switch when it is enabled.
        c.store(false);
        UISwitchToggle* sw = c.build(*this);
        ASSERT_EQ(sw->Toggle.get(), toggle) << "found on creation";
        EXPECT_FALSE(toggle->isOn());
        EXPECT_EQ(image->sprite.get(), off.get());

        toggle->SetIsOn(true);  // what a click does
        EXPECT_TRUE(c.read());
        EXPECT_EQ(image->sprite.get(), on.get());

        c.store(false);  // changed elsewhere: shown again when the panel opens
        sw->gameObject()->SetActive(false);
        sw->gameObject()->SetActive(true);
        EXPECT_FALSE(toggle->isOn());
        EXPECT_EQ(image->sprite.get(), off.get());
        eng::Object::DestroyImmediate(sw->gameObject());
    }
}

TEST_F(UISwitchToggleTest, SwitchingSoundOffByTheToggleMutesEffectsAtOnce) {
    Build<UISoundToggle>();
    toggle->SetIsOn(false);
    // No time is stepped after the toggle changes, so a fade would fail here.
    EXPECT_FLOAT_EQ(Db("SFXVolume"), -80.0f);
    EXPECT_FALSE(BasicUserData::Ins()->soundOn);
}

}  // namespace
