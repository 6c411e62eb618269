#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "tests/support/EngineTest.h"

// Engine test with the audio settings back at their defaults.
class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Defaults();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Defaults();
    }
    static void Defaults() {
        eng::AudioMixer::Main().ResetVolumes();
        eng::AudioListener::pause = false;
        eng::AudioListener::volume = 1.0f;
    }

    // A clip of `seconds` holding the constant `level` on both sides.
    static std::unique_ptr<eng::AudioClip> Constant(float seconds, float level = 0.5f, const std::string& name = "constant") {
        eng::AudioBuffer b;
        b.samples.assign(static_cast<size_t>(seconds * eng::AudioClip::kFrequency) * 2, level);
        return eng::AudioClip::Create(name, std::move(b));
    }
};
