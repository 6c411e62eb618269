#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBuffer.h"
#include "engine/audio/PcmData.h"
#include "engine/core/Object.h"

namespace eng {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// A sound asset: interleaved stereo 16-bit samples at 48 kHz (see PcmData).
// Loaded by Resources from "Audio/..." paths: a recipe (.json, synthesised), a .wav or an .ogg.
// Deferred clips make their samples when first needed (LoadAudioData), on the audio render
// queue's worker, so neither loading nor playing waits for synthesis. Music knows its length
// before it is rendered; a one-shot's length is known once it is made (0 until then).
class AudioClip : public Object {
public:
    static constexpr int kFrequency = AudioBuffer::kSampleRate;
    static constexpr int kChannels = AudioBuffer::kChannels;
    using Maker = std::function<PcmData()>;

    AudioClip();
    ~AudioClip() override;

    // A clip over ready samples.
    static std::unique_ptr<AudioClip> Create(const std::string& name, AudioBuffer buffer);
    static std::unique_ptr<AudioClip> Create(const std::string& name, PcmData pcm);
    // A clip whose samples `make` produces when first needed. With `frames` > 0 the clip has that
    // length from the start and a result of another length is cut or padded with silence; with 0
    // it takes the result's length.
    static std::unique_ptr<AudioClip> CreateDeferred(const std::string& name, size_t frames, Maker make);

    // Seconds.
    float length() const { return static_cast<float>(static_cast<double>(samples()) / kFrequency); }
    // Frames (samples per channel).
    size_t samples() const;
    int channels() const { return kChannels; }
    int frequency() const { return kFrequency; }

    AudioDataLoadState loadState() const;
    // Starts making the samples; on the render queue when `background`, else now (waiting for a
    // make already under way). True once loaded or on its way.
    bool LoadAudioData(bool background = true);
    // Frees the samples of a clip that can make them again (recipes); false for others.
    // Whoever calls it makes sure nothing reads them meanwhile (the audio system does).
    bool UnloadAudioData();
    bool CanUnload() const;
    // The samples as floats (2 × samples()), made first if needed (waiting for them); empty if
    // making failed. For tools and tests: the mixer reads ReadyData().
    std::vector<float> GetData();
    // The samples when loaded, else null. Safe from the mixing thread.
    const int16_t* ReadyData() const;
    // Samples mapped from a file: keep in memory only the blocks around these positions.
    void KeepAround(const std::vector<size_t>& positions, bool loop);
    bool streamed() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace eng
