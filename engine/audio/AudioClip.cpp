/*
 * Holds a clip's samples, either given up front or made on demand by a maker function. Clip and
 * queued job share one State, which moves from Unloaded through Loading to Loaded or Failed.
 * LoadAudioData starts the move and MakeOnce finishes it, on the calling thread or in the render
 * queue's job. The mutex guards the transitions, while the atomic state and length can be read
 * without it. UnloadAudioData drops the samples of clips that have a maker, so a later load makes
 * them again.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

#include "engine/audio/AudioRenderQueue.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"

namespace eng {

// Shared with the render queue's job, which may outlive the clip.
struct AudioClip::State {
    std::mutex mutex;
    std::condition_variable made;
    std::atomic<AudioDataLoadState> state{AudioDataLoadState::Unloaded};
    std::atomic<size_t> frames{0};
    size_t plannedFrames = 0;  // 0: the result's
    bool making = false;       // a make runs now (on some thread)
    std::atomic<bool> abandoned{false};
    PcmData pcm;
    Maker maker;
    std::string error;
    bool errorLogged = false;

    // Makes the samples unless they are made or being made; then waits for them.
    void MakeOnce() {
        std::unique_lock<std::mutex> lock(mutex);
        // A queued job that runs after a foreground load has already made the samples stops here.
        if (state.load() != AudioDataLoadState::Loading) return;
        if (making) {
            made.wait(lock, [this] { return !making; });
            return;
        }
        making = true;
        // The maker runs unlocked, so other threads can take the mutex meanwhile; the making flag
        // keeps them from starting a second make.
        lock.unlock();
        PcmData result;
        std::string failure;
        try {
            result = maker();
            if (plannedFrames > 0) result.Fit(plannedFrames);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        lock.lock();
        making = false;
        if (failure.empty()) {
            pcm = std::move(result);
            // The samples are in place before the release store of Loaded, so a reader that
            // acquires Loaded also sees them.
            frames.store(pcm.frames(), std::memory_order_release);
            state.store(AudioDataLoadState::Loaded, std::memory_order_release);
        } else {
            error = failure;
            state.store(AudioDataLoadState::Failed, std::memory_order_release);
        }
        made.notify_all();
    }

    void Unqueue() {
        std::lock_guard<std::mutex> lock(mutex);
        // If a foreground load has taken over the make, its state is left alone.
        if (!making && state.load() == AudioDataLoadState::Loading) state.store(AudioDataLoadState::Unloaded, std::memory_order_release);
    }
};

AudioClip::AudioClip() : state_(std::make_shared<State>()) {}

size_t AudioClip::samples() const { return state_->frames.load(std::memory_order_acquire); }
AudioDataLoadState AudioClip::loadState() const { return state_->state.load(std::memory_order_acquire); }
bool AudioClip::CanUnload() const { return static_cast<bool>(state_->maker); }

// The pointer refers to the clip's own samples, so it must not be used after they are unloaded.
const int16_t* AudioClip::ReadyData() const {
    return loadState() == AudioDataLoadState::Loaded ? state_->pcm.data() : nullptr;
}

bool AudioClip::streamed() const { return loadState() == AudioDataLoadState::Loaded && state_->pcm.mapped(); }

AudioClip::~AudioClip() {
    // A job still queued checks this flag and skips the make; one already running carries on,
    // holding State alive itself.
    state_->abandoned = true;
    AudioSystem::ForgetClip(this);
}

std::unique_ptr<AudioClip> AudioClip::Create(const std::string& name, AudioBuffer buffer) {
    return Create(name, PcmData(buffer));
}

std::unique_ptr<AudioClip> AudioClip::Create(const std::string& name, PcmData pcm) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    clip->state_->frames = pcm.frames();
    clip->state_->pcm = std::move(pcm);
    clip->state_->state.store(AudioDataLoadState::Loaded, std::memory_order_release);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::CreateDeferred(const std::string& name, size_t frames, Maker make) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    // With frames = 48000, samples() reports 48000 before anything is made; with 0 it reports 0
    // until the maker's result sets the length.
    clip->state_->frames = frames;
    clip->state_->plannedFrames = frames;
    clip->state_->maker = std::move(make);
    return clip;
}

// In the background, true means only that the samples are made or on their way; otherwise the call
// returns once the make has ended.
bool AudioClip::LoadAudioData(bool background) {
    State& s = *state_;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        const AudioDataLoadState now = s.state.load();
        if (now == AudioDataLoadState::Failed) {
            if (!s.errorLogged) Debug::LogError("Audio clip " + name() + " could not be made: " + s.error);
            s.errorLogged = true;
            return false;
        }
        if (now == AudioDataLoadState::Unloaded) {
            if (!s.maker) {
                s.error = "it has no samples";
                s.state.store(AudioDataLoadState::Failed, std::memory_order_release);
                return false;
            }
            s.state.store(AudioDataLoadState::Loading, std::memory_order_release);
            if (background) {
                const std::weak_ptr<State> weak = state_;
                AudioRenderQueue::Post(
                    [weak] {
                        if (auto st = weak.lock(); st && !st->abandoned) st->MakeOnce();
                    },
                    [weak] {
                        // Not made after all: back to Unloaded, so that the next load posts it again.
                        if (auto st = weak.lock()) st->Unqueue();
                    });
            }
        }
    }
    // Must come after the block above has released the mutex, because MakeOnce locks it again.
    if (!background) s.MakeOnce();
    const AudioDataLoadState after = s.state.load();
    // The second call finds Failed and returns from the first branch, so the recursion goes one
    // level deep.
    if (after == AudioDataLoadState::Failed) return LoadAudioData(false);  // logs it once
    return true;
}

bool AudioClip::UnloadAudioData() {
    State& s = *state_;
    std::lock_guard<std::mutex> lock(s.mutex);
    // Without a maker the samples could not be made again, so they are kept.
    if (!s.maker || s.state.load() != AudioDataLoadState::Loaded) return false;
    s.state.store(AudioDataLoadState::Unloaded, std::memory_order_release);
    s.pcm = PcmData();  // the length stays known
    return true;
}

std::vector<float> AudioClip::GetData() {
    if (!LoadAudioData(false)) return {};
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->pcm.ToFloat();
}

void AudioClip::KeepAround(const std::vector<size_t>& positions, bool loop) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->state.load() == AudioDataLoadState::Loaded) state_->pcm.KeepAround(positions, loop);
}

}  // namespace eng
