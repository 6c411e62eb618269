/*
 * Plays sources through a real SDL audio device whose driver writes to a temporary file, then
 * checks the floats that landed there. The fixture points SDL at the file before a test opens the
 * device, and RunUntil steps engine frames while the device pulls samples at its own pace. A test
 * has to close the device before it calls Written(), so that the file is complete when it is read.
 * One test counts the samples of a constant clip; the other follows a music clip through
 * rendering, release and a second rendering.
 */
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "tests/engine/audio/AudioTestSupport.h"

// The SDL device, through SDL's file-writing driver: what the callback mixes lands in a file.
namespace {

namespace fs = std::filesystem;

class DeviceTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The process id keeps test processes that run at the same time from writing to one
        // another's file.
        file_ = fs::temp_directory_path() / ("od-audio-device-" + std::to_string(::getpid()) + ".raw");
        // SDL reads these variables when audio is opened, so they have to be set before a test
        // calls OpenDevice().
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);  // ms between buffers: faster than real time
    }
    void TearDown() override {
        // Closing comes first so that nothing still writes to the file when it is removed. It also
        // covers a test that a failed ASSERT ended before its own CloseDevice().
        eng::AudioSystem::Get().CloseDevice();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        std::error_code ec;
        // The error_code overload does not throw when the file was never created.
        fs::remove(file_, ec);
        AudioTest::TearDown();
    }
    // Reads the raw file as native floats, left and right interleaved. The integer division drops
    // a trailing partial float, and a missing file gives an empty vector.
    std::vector<float> Written() const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> out(bytes.size() / sizeof(float));
        std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
        return out;
    }
    // Runs frames until the condition holds or a few seconds went by.
    template <class F>
    bool RunUntil(F&& done) {
        // The limit is real time on a steady clock, not stepped game time, so a device that never
        // moves on makes the test fail instead of hang.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Step(1, 0.01f);
            // The sleep gives the device and render threads time to work between frames; without
            // it the loop would spin through frames faster than they can progress.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    fs::path file_;
};

TEST_F(DeviceTest, TheCallbackMixesPlayingSourcesAndEndsThem) {
    eng::AudioSystem& sys = eng::AudioSystem::Get();
    ASSERT_TRUE(sys.OpenDevice()) << SDL_GetError();
    ASSERT_EQ(sys.device(), eng::AudioSystem::Device::Sdl);
    // 0.05 s at 48000 Hz is 2400 frames. The level 0.5 times the source volume 0.5 puts 0.25 in
    // the file.
    auto clip = Constant(0.05f, 0.5f);
    auto* s = eng::GameObject::Create("Src")->AddComponent<eng::AudioSource>();
    s->playOnAwake = false;
    s->clip = clip.get();
    s->volume = 0.5f;
    s->Play();
    ASSERT_TRUE(RunUntil([&] { return !s->isPlaying(); })) << "the device moved playback on";
    sys.CloseDevice();
    const std::vector<float> out = Written();
    size_t heard = 0;
    for (float v : out) {
        // The margin over 0.25 is for float rounding. A clip mixed twice at once would reach 0.5
        // and fail here.
        ASSERT_LE(std::abs(v), 0.2500001f);
        // The comparison adds 0 or 1, so the silence around the clip is not counted.
        heard += std::abs(v - 0.25f) < 1e-6f;
    }
    EXPECT_EQ(heard, 2u * 2400u) << "the whole clip at half volume, once";
}

// Music waits for its samples (made on a worker thread), then plays; once nothing has played it
// for a while its samples are freed, and made again when it plays next.
TEST_F(DeviceTest, MusicRendersWhenPlayedAndIsFreedWhenIdle) {
    const fs::path root = fs::temp_directory_path() / ("od-audio-music-" + std::to_string(::getpid()));
    fs::create_directories(root / "Audio");
    std::ofstream(root / "Audio" / "song.json") << R"({"tempo": 120, "loop": true,
        "instruments": {"t": {"osc": {"wave": "sine"}}},
        "patterns": {"p": {"instrument": "t", "stepsPerBeat": 1, "notes": "A4:4"}},
        "sections": {"A": {"bars": 1.25, "tracks": ["p"]}}, "arrangement": ["A"]})";
    // The current roots are kept because SetRoots replaces them for the whole process; they are
    // put back at the end of the test.
    const std::vector<fs::path> roots = eng::Resources::Roots();
    eng::Resources::SetRoots({root});
    eng::AudioClipLoader::SetCacheFolder({});
    auto* song = eng::Resources::LoadChecked<eng::AudioClip>("Audio/song");
    ASSERT_EQ(song->loadState(), eng::AudioDataLoadState::Unloaded);

    eng::AudioSystem& sys = eng::AudioSystem::Get();
    ASSERT_TRUE(sys.OpenDevice()) << SDL_GetError();
    auto* s = eng::GameObject::Create("Music")->AddComponent<eng::AudioSource>();
    s->playOnAwake = false;
    s->clip = song;
    s->Play();
    // The render runs on another thread and may be at any stage by now, so the check is just that
    // the state has left Unloaded.
    EXPECT_NE(song->loadState(), eng::AudioDataLoadState::Unloaded) << "playing starts the render";
    ASSERT_TRUE(RunUntil([&] { return s->time() > 0.1f; })) << "plays once the samples are there";
    EXPECT_EQ(song->loadState(), eng::AudioDataLoadState::Loaded);
    // An idle limit of 0 seconds makes a clip eligible as soon as nothing plays it, so being
    // played is what protects this one. After Stop() the same call frees it and returns 1.
    EXPECT_EQ(sys.ReleaseIdleClips(0.0), 0u) << "kept while it plays";
    s->Stop();
    EXPECT_EQ(sys.ReleaseIdleClips(0.0), 1u);
    EXPECT_EQ(song->loadState(), eng::AudioDataLoadState::Unloaded);
    s->Play();
    ASSERT_TRUE(RunUntil([&] { return s->time() > 0.1f; })) << "made again when played again";
    sys.CloseDevice();

    eng::Resources::UnloadAll();
    eng::Resources::SetRoots(roots);
    fs::remove_all(root);
    size_t heard = 0;
    for (float v : Written()) heard += std::abs(v) > 0.01f;
    // Each of the two plays got past 0.1 s, which is 4800 frames of two samples. The 0.01
    // threshold leaves out silence and the parts of the sine near zero, so the count is a lower
    // bound.
    EXPECT_GT(heard, 2u * 4800u);
}

}  // namespace
