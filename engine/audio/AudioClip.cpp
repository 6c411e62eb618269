/*
 * Holds sound samples that are either given up front or made later by a stored function.
 * LoadAudioData takes the state from Unloaded to Loading, and Make ends it at Loaded or Failed, on
 * a worker thread or the caller's. loadMutex_ serialises loading and unloading, while ReadyData
 * looks only at the atomic state_, so data_ must be complete before Loaded is stored.
 */
#include "engine/audio/AudioClip.h"

#include <exception>
#include <system_error>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"

namespace eng {

AudioClip::AudioClip() = default;

AudioClip::~AudioClip() {
    // The worker uses this object's members, and destroying a joinable std::thread would terminate
    // the program.
    if (worker_.joinable()) worker_.join();
    AudioSystem::ForgetClip(this);
}

// Leaves maker_ empty, so UnloadAudioData refuses to drop samples that could not be made again.
std::unique_ptr<AudioClip> AudioClip::Create(const std::string& name, AudioBuffer buffer) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    clip->frames_ = buffer.frames();
    clip->data_ = std::move(buffer.samples);
    clip->state_.store(AudioDataLoadState::Loaded, std::memory_order_release);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::CreateDeferred(const std::string& name, size_t frames, Maker make) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    clip->frames_ = frames;
    clip->maker_ = std::move(make);
    return clip;
}

void AudioClip::Fit(AudioBuffer& buffer) { buffer.samples.resize(frames_ * kChannels, 0.0f); }

// Runs without taking loadMutex_, so a thread that holds the lock can join the worker without
// deadlock.
void AudioClip::Make() {
    try {
        AudioBuffer buffer = maker_();
        Fit(buffer);
        data_ = std::move(buffer.samples);
        state_.store(AudioDataLoadState::Loaded, std::memory_order_release);
    } catch (const std::exception& e) {
        // Written before the release store, so whoever reads Failed with acquire also sees the
        // message.
        error_ = e.what();
        state_.store(AudioDataLoadState::Failed, std::memory_order_release);
    }
}

bool AudioClip::LoadAudioData(bool background) {
    std::lock_guard<std::mutex> lock(loadMutex_);
    const AudioDataLoadState s = state_.load(std::memory_order_acquire);
    if (s == AudioDataLoadState::Failed) {
        if (!errorLogged_) Debug::LogError("Audio clip " + name() + " could not be made: " + error_);
        errorLogged_ = true;
        return false;
    }
    if (s != AudioDataLoadState::Unloaded) return true;
    if (!maker_) {
        state_.store(AudioDataLoadState::Failed, std::memory_order_release);
        error_ = "it has no samples";
        return false;
    }
    // Assigning a new thread over a joinable one would terminate the program.
    if (worker_.joinable()) worker_.join();  // the one that made the samples last time
    state_.store(AudioDataLoadState::Loading, std::memory_order_release);
    if (background) {
        try {
            worker_ = std::thread([this] { Make(); });
            return true;
        } catch (const std::system_error&) {
            // No threads here: make it now.
        }
    }
    Make();
    return state_.load(std::memory_order_acquire) == AudioDataLoadState::Loaded;
}

bool AudioClip::UnloadAudioData() {
    std::lock_guard<std::mutex> lock(loadMutex_);
    if (!maker_ || state_.load(std::memory_order_acquire) != AudioDataLoadState::Loaded) return false;
    if (worker_.joinable()) worker_.join();
    // The state changes first, so ReadyData gives null before the memory goes. The swap then
    // releases the capacity, which clear() would keep.
    state_.store(AudioDataLoadState::Unloaded, std::memory_order_release);
    std::vector<float>().swap(data_);
    return true;
}

const std::vector<float>& AudioClip::GetData() {
    LoadAudioData(false);
    {
        // LoadAudioData returns at once when a worker is already loading, so the join is what
        // waits for its samples.
        std::lock_guard<std::mutex> lock(loadMutex_);
        if (worker_.joinable()) worker_.join();
    }
    static const std::vector<float> kNone;
    if (loadState() != AudioDataLoadState::Loaded) {
        LoadAudioData(false);  // logs the failure once
        return kNone;
    }
    return data_;
}

}  // namespace eng
