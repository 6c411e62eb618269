#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "framework/audio/AudioChannelManager.h"
#include "framework/audio/GameEventSystem.h"
#include "framework/audio/HapticManager.h"
#include "framework/audio/MusicController.h"
#include "framework/audio/SfxPlayer.h"
#include "framework/audio/SoundPlayer.h"
#include "framework/userdata/LocalData.h"
#include "tests/engine/platform/TempDataDir.h"
#include "tests/support/EngineTest.h"

// A clip of `seconds` of silence.
inline std::unique_ptr<eng::AudioClip> SilentClip(float seconds, const std::string& name = "silence") {
    eng::AudioBuffer b;
    b.samples.assign(static_cast<size_t>(seconds * eng::AudioClip::kFrequency) * 2, 0.0f);
    return eng::AudioClip::Create(name, std::move(b));
}

// A clean engine with the mixer at its defaults, no sound locks, fresh audio managers and an
// empty data folder.
class SoundTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data_.Use();
        eng::PlayerPrefs::Reload();
    }
    void TearDown() override {
        EngineTest::TearDown();
        eng::PlayerPrefs::Reload();
    }

    static float Db(const std::string& param) {
        float v = 12345.0f;
        eng::AudioMixer::Main().GetFloat(param, v);
        return v;
    }

    // Adds T to a new object that is switched on only after `setup` has filled its fields,
    // as a prefab would be built.
    template <class T, class F>
    static T* Make(const std::string& name, F&& setup) {
        auto* go = eng::GameObject::Create(name);
        go->SetActive(false);
        T* t = go->AddComponent<T>();
        setup(*t);
        go->SetActive(true);
        return t;
    }

    static std::unique_ptr<eng::AudioClip> Silence(float seconds, const std::string& name = "silence") {
        return SilentClip(seconds, name);
    }

    TempDataDir data_;
};
