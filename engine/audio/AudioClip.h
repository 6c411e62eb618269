#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBuffer.h"
#include "engine/core/Object.h"

namespace eng {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// A sound asset: interleaved stereo float samples at 48 kHz.
// Loaded by Resources from "Audio/..." paths: a recipe (.json, synthesised), a .wav or an .ogg.
// Long recipes know their length before they are rendered; their samples are made on demand
// (LoadAudioData, on a worker thread), so a run without a sound device never renders them.
class AudioClip : public Object {
public:
    static constexpr int kFrequency = AudioBuffer::kSampleRate;
    static constexpr int kChannels = AudioBuffer::kChannels;
    using Maker = std::function<AudioBuffer()>;

    AudioClip();
    ~AudioClip() override;

    // A clip over ready samples.
    static std::unique_ptr<AudioClip> Create(const std::string& name, AudioBuffer buffer);
    // A clip of `frames` frames whose samples `make` produces when first needed. A result of
    // another length is cut or padded with silence to `frames`.
    static std::unique_ptr<AudioClip> CreateDeferred(const std::string& name, size_t frames, Maker make);

    // Seconds.
    float length() const { return static_cast<float>(static_cast<double>(frames_) / kFrequency); }
    // Frames (samples per channel).
    size_t samples() const { return frames_; }
    int channels() const { return kChannels; }
    int frequency() const { return kFrequency; }

    AudioDataLoadState loadState() const { return state_.load(std::memory_order_acquire); }
    // Starts making the samples; on a worker thread when `background`. True once loaded or on its way.
    bool LoadAudioData(bool background = true);
    // Frees the samples of a clip that can make them again (recipes); false for others.
    // Whoever calls it makes sure nothing reads them meanwhile (the audio system does).
    bool UnloadAudioData();
    bool CanUnload() const { return static_cast<bool>(maker_); }
    // The samples (2 × samples() floats), making them first if needed; empty if making failed.
    const std::vector<float>& GetData();
    // The samples when loaded, else null. Safe from the mixing thread.
    const float* ReadyData() const {
        return state_.load(std::memory_order_acquire) == AudioDataLoadState::Loaded ? data_.data() : nullptr;
    }

private:
    void Make();
    void Fit(AudioBuffer& buffer);

    size_t frames_ = 0;
    std::vector<float> data_;
    Maker maker_;
    std::atomic<AudioDataLoadState> state_{AudioDataLoadState::Unloaded};
    std::mutex loadMutex_;
    std::thread worker_;
    std::string error_;
    bool errorLogged_ = false;
};

}  // namespace eng
