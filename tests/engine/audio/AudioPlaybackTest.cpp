/*
 * Plays clips through AudioSource and the shared AudioSystem, moves time on with Step and then
 * reads isPlaying, time and the number of playing voices. Source sets up a component around a clip
 * that the test itself owns, or that Resources holds, so a test can also destroy a clip while it
 * plays. Constant clips have their samples from the start; the last test uses deferred clips whose
 * makers wait on a promise, so the test decides when the render queue can finish them. Another
 * test installs the Application's own backend and takes it out again.
 */
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "engine/audio/AudioRenderQueue.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "tests/engine/audio/AudioTestSupport.h"

// Playback on the null device: no sound card, but time moves on with the frames, so
// isPlaying, time and clip lengths behave as they would with one.
namespace {

using eng::AudioSource;

class PlaybackTest : public AudioTest {
protected:
    AudioSource* Source(eng::AudioClip* clip, bool loop = false) {
        auto* go = eng::GameObject::Create("Source");
        auto* s = go->AddComponent<AudioSource>();
        // Keeps the start of playback in the test's hands; a source that began by itself would
        // shift the expected times.
        s->playOnAwake = false;
        s->clip = clip;
        s->loop = loop;
        return s;
    }
};

TEST_F(PlaybackTest, NullDeviceIsUsedWithoutAnySetUp) {
    EXPECT_EQ(eng::AudioSystem::Get().device(), eng::AudioSystem::Device::Null);
}

TEST_F(PlaybackTest, OneShotClipPlaysForItsLengthThenStops) {
    auto clip = Constant(0.5f);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->samples(), 24000u);
    AudioSource* s = Source(clip.get());
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // Four steps reach 0.4 s of the 0.5 s clip; the fifth lands on its end, which already counts
    // as finished.
    Step(4, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.4f, 1e-4f);
    Step(1, 0.1f);
    EXPECT_FALSE(s->isPlaying()) << "ended after 0.5 s";
    EXPECT_EQ(s->time(), 0.0f);

    s->pitch = 2.0f;  // twice as fast: half as long
    s->Play();
    // At double pitch two steps cover 0.4 s of the clip and the third would reach 0.6 s, past the
    // end at 0.5 s.
    Step(2, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    Step(1, 0.1f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(PlaybackTest, LoopingClipKeepsPlayingAndWrapsItsTime) {
    auto clip = Constant(0.5f);
    AudioSource* s = Source(clip.get(), true);
    s->Play();
    // 1.2 s is two full passes of 0.5 s and 0.2 s of a third.
    Step(12, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    s->loop = false;  // heard from the next frame: this pass is the last
    // The pass stands at 0.2 s, so three more steps bring it to its end at 0.5 s.
    Step(3, 0.1f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(PlaybackTest, PauseHoldsTheTimeAndStopRewinds) {
    auto clip = Constant(1.0f);
    AudioSource* s = Source(clip.get());
    s->Play();
    Step(3, 0.1f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Two seconds is twice the clip's length, so a source that was not held would have ended.
    Step(20, 0.1f);
    EXPECT_NEAR(s->time(), 0.3f, 1e-4f) << "a paused source does not move on";
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Step(2, 0.1f);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    s->UnPause();
    EXPECT_FALSE(s->isPlaying()) << "UnPause does not restart a stopped source";
}

TEST_F(PlaybackTest, ListenerPauseHoldsEverySourceThatDoesNotIgnoreIt) {
    auto clip = Constant(1.0f);
    AudioSource* held = Source(clip.get());
    // Both sources share one clip but keep positions of their own.
    AudioSource* free = Source(clip.get());
    free->ignoreListenerPause = true;
    held->Play();
    free->Play();
    Step(2, 0.1f);
    eng::AudioListener::pause = true;
    Step(3, 0.1f);
    // This differs from the source's own Pause, after which isPlaying is false.
    EXPECT_TRUE(held->isPlaying()) << "still playing, only held";
    EXPECT_NEAR(held->time(), 0.2f, 1e-4f);
    EXPECT_NEAR(free->time(), 0.5f, 1e-4f);
    eng::AudioListener::pause = false;
    Step(1, 0.1f);
    EXPECT_NEAR(held->time(), 0.3f, 1e-4f);
}

TEST_F(PlaybackTest, PlayOnAwakeAndDeactivation) {
    auto clip = Constant(1.0f);
    auto* go = eng::GameObject::Create("Auto");
    // Switched off before the component is added, so that the clip can be set before the source is
    // first enabled.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = clip.get();
    s->Play();
    s->PlayOneShot(clip.get());
    EXPECT_FALSE(s->isPlaying()) << "an inactive source does not start";
    EXPECT_EQ(eng::AudioSystem::Get().PlayingVoices(), 0u);
    EXPECT_TRUE(Logged("disabled audio source"));
    // playOnAwake was left at its default here, and the two refused calls above have left nothing
    // behind to start.
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake plays when the source is enabled";
    Step(2, 0.1f);
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying()) << "a disabled source stops";
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(PlaybackTest, OneShotsLayerOverTheClipAndStopWithTheSource) {
    auto clip = Constant(1.0f);
    auto shot = Constant(0.25f);
    AudioSource* s = Source(clip.get());
    eng::AudioSystem& sys = eng::AudioSystem::Get();
    s->PlayOneShot(shot.get());
    s->PlayOneShot(shot.get(), 0.5f);
    EXPECT_FALSE(s->isPlaying()) << "one-shots are not the source's clip";
    EXPECT_EQ(sys.PlayingVoices(), 2u);
    // 0.3 s is past the 0.25 s of both one-shots; the second differs only in volume.
    Step(3, 0.1f);
    EXPECT_EQ(sys.PlayingVoices(), 0u) << "each one-shot ends after its own length";

    s->Play();
    s->PlayOneShot(shot.get());
    EXPECT_EQ(sys.PlayingVoices(), 2u);
    // Ends the voice of the clip and the one-shot together.
    s->Stop();
    EXPECT_EQ(sys.PlayingVoices(), 0u);
}

TEST_F(PlaybackTest, DestroyedClipOrSourceLeavesNoVoiceBehind) {
    auto clip = Constant(1.0f);
    AudioSource* s = Source(clip.get());
    s->Play();
    s->PlayOneShot(clip.get());
    // Two voices, the clip's own and a one-shot, are using these samples. Both have to be gone at
    // once, and the steps below check that mixing goes on without them.
    clip.reset();  // the asset goes away mid-play
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(eng::AudioSystem::Get().PlayingVoices(), 0u);
    Step(2, 0.1f);

    auto other = Constant(1.0f);
    AudioSource* t = Source(other.get(), true);
    t->Play();
    // The source loops, so its voice would not end by itself. Immediate destruction lets the count
    // be read on the next line.
    eng::Object::DestroyImmediate(t->gameObject());
    EXPECT_EQ(eng::AudioSystem::Get().PlayingVoices(), 0u);
}

TEST_F(PlaybackTest, MusicRecipeKnowsItsLengthWithoutRendering) {
    auto* music = eng::Resources::Load<eng::AudioClip>("Audio/Music/menu_01");
    ASSERT_NE(music, nullptr);
    EXPECT_GT(music->length(), 60.0f);
    EXPECT_LT(music->length(), 120.0f);
    AudioSource* s = Source(music, true);
    s->Play();
    Step(30, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    // Thirty steps add up more rounding than the short tests, hence the wider tolerance.
    EXPECT_NEAR(s->time(), 3.0f, 1e-3f);
    EXPECT_EQ(music->loadState(), eng::AudioDataLoadState::Unloaded) << "nobody listens: nothing rendered";
}

}  // namespace

namespace {
TEST_F(PlaybackTest, ApplicationPauseHoldsPlayback) {
    auto clip = Constant(1.0f);
    AudioSource* s = Source(clip.get());
    s->Play();
    Step(2, 0.1f);
    eng::Application::SetPaused(true);
    Step(5, 0.1f);
    eng::Application::SetPaused(false);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f) << "a minimised game does not play on";
    Step(1, 0.1f);
    EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
}
}  // namespace

namespace {
// The Application's backend takes over from the one made on first use: playback never runs twice.
TEST_F(PlaybackTest, ApplicationBackendReplacesTheFirstUseDriver) {
    eng::Application::Init(std::vector<std::string>{"--headless"});
    auto clip = Constant(2.0f);
    AudioSource* s = Source(clip.get());
    // This first use makes a driver, which moves the clip to 0.1 s in the step below.
    s->Play();
    Step(1, 0.1f);
    std::unique_ptr<eng::Subsystem> backend = eng::AudioSystem::CreateBackend();
    eng::PlayerLoop::AddSubsystem(backend.get());
    EXPECT_EQ(eng::AudioSystem::Get().device(), eng::AudioSystem::Device::Null) << "headless runs keep the null device";
    Step(1, 0.1f);
    // One step adds 0.1 s to the 0.1 s already played. If the old driver still ran beside the
    // backend, the time would be 0.3 s.
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    backend->Shutdown();
    // The player loop was given a plain pointer, so the backend is taken out before it is freed.
    eng::PlayerLoop::RemoveSubsystem(backend.get());
    backend.reset();
    s->Play();  // first use again: a driver of its own comes back
    Step(1, 0.1f);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
    eng::Application::Reset();
}
}  // namespace

namespace {
// A sound still being made when it is played: the mixer leaves it silent and its voice waits
// (nothing blocks), then it plays from its start once its samples are there. On the null device
// a sound of unknown length is skipped.
TEST_F(PlaybackTest, ClipNotYetMadeWaitsThenPlays) {
    std::promise<void> gate;
    // A shared future can be copied, so the maker holds its own handle on the gate.
    std::shared_future<void> open = gate.get_future().share();
    auto clip = eng::AudioClip::CreateDeferred("late", 0, [open] {
        open.wait();
        eng::AudioBuffer b;
        b.samples.assign(4800 * 2, 0.5f);
        return eng::PcmData(b);
    });
    ASSERT_TRUE(clip->LoadAudioData(true));
    AudioSource* s = Source(clip.get());
    s->Play();
    // The maker cannot pass the gate yet, so the state is sure to be Loading still.
    EXPECT_EQ(clip->loadState(), eng::AudioDataLoadState::Loading);
    EXPECT_EQ(clip->length(), 0.0f) << "a one-shot's length is known once it is made";

    // Filled with ones, so that zeros afterwards prove that Mix wrote the silence itself.
    std::vector<float> out(256 * 2, 1.0f);
    eng::AudioSystem::Get().Mix(out.data(), 256);
    for (float x : out) ASSERT_EQ(x, 0.0f);
    EXPECT_TRUE(s->isPlaying()) << "the voice waits for its samples";

    gate.set_value();
    // Waits for at least two seconds before giving up, so a stuck render fails the check below
    // instead of hanging the test.
    for (int i = 0; i < 2000 && eng::AudioRenderQueue::Pending() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(clip->loadState(), eng::AudioDataLoadState::Loaded);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    eng::AudioSystem::Get().Mix(out.data(), 256);
    // Looks at the left side of the last of the 256 frames, so the sound has to reach the end of
    // the block.
    EXPECT_NEAR(out[2 * 255], 0.5f, 1e-3f) << "plays once made";

    // The null device moves voices on by the frame; one of a clip without a length yet ends.
    std::promise<void> never;
    std::shared_future<void> closed = never.get_future().share();
    auto stuck = eng::AudioClip::CreateDeferred("stuck", 0, [closed] {
        closed.wait();
        return eng::PcmData();
    });
    stuck->LoadAudioData(true);
    AudioSource* t = Source(stuck.get());
    t->Play();
    Step(1, 0.1f);
    EXPECT_FALSE(t->isPlaying()) << "skipped, not waited for";
    // The worker is still waiting inside the maker. Letting it go and draining the queue keeps it
    // from holding up the renders of later tests.
    never.set_value();
    for (int i = 0; i < 2000 && eng::AudioRenderQueue::Pending() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
}  // namespace
