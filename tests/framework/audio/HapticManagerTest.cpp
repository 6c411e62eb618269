/*
 * Checks that haptic requests pass through the manager to the device event while haptics are
 * available, and stop when they are switched off. The fixture listens to that event and records
 * each requested type in order, so an empty list means nothing reached the device.
 */
#include "framework/audio/HapticManager.h"

#include "tests/framework/audio/SoundTestSupport.h"

namespace {

class HapticManagerTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // The handle is kept for TearDown: the event is static and outlives the fixture, so a
        // listener left behind would write into a destroyed vector.
        listener = eng::Vibration::requested += [this](eng::HapticTypes t) { heard.push_back(t); };
    }
    void TearDown() override {
        eng::Vibration::requested -= listener;
        SoundTest::TearDown();
    }
    uint64_t listener = 0;
    std::vector<eng::HapticTypes> heard;
};

TEST_F(HapticManagerTest, RequestsReachTheDeviceOnlyWhileAvailable) {
    HapticManager* h = HapticManager::Ins();
    EXPECT_TRUE(h->IsHapticAvailable);
    h->DoHaptic(eng::HapticTypes::LightImpact, false);
    h->DoHaptic(eng::HapticTypes::MediumImpact, true);
    EXPECT_EQ(heard, (std::vector<eng::HapticTypes>{eng::HapticTypes::LightImpact, eng::HapticTypes::MediumImpact}))
        << "a haptic request never turns into a plain vibration";

    h->SwitchHaptic();
    EXPECT_FALSE(h->IsHapticAvailable);
    heard.clear();
    h->DoHaptic(eng::HapticTypes::LightImpact, false);
    h->DoVibrate();
    EXPECT_TRUE(heard.empty());
}

TEST_F(HapticManagerTest, TheSwitchIsRememberedAcrossRuns) {
    HapticManager::Ins()->SetHapticOn(false);
    const auto restart = [] {
        // Object and singleton both go, so the next Ins() builds a new manager that has to take
        // its state from the reloaded preferences.
        eng::Object::DestroyImmediate(HapticManager::Ins()->gameObject());
        HapticManager::ResetSingleton();
        eng::PlayerPrefs::Reload();  // only what reached the file is left
    };
    restart();
    HapticManager* h = HapticManager::Ins();
    EXPECT_FALSE(h->IsHapticAvailable);
    h->DoHaptic(eng::HapticTypes::MediumImpact, false);
    EXPECT_TRUE(heard.empty());

    h->SwitchHaptic();
    restart();
    EXPECT_TRUE(HapticManager::Ins()->IsHapticAvailable);
}

}  // namespace
