#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBuffer.h"

namespace eng {

// A clip's samples: interleaved stereo 16-bit at 48 kHz (half the memory of floats, and all a
// sound card plays anyway). Held in memory, or mapped from a WAV file of the render cache, in
// which case only the blocks around the playing positions stay resident.
class PcmData {
public:
    // Blocks of a mapped file are kept or dropped whole.
    static constexpr size_t kBlockFrames = AudioBuffer::kSampleRate;

    PcmData() = default;
    explicit PcmData(std::vector<int16_t> samples);
    explicit PcmData(const AudioBuffer& buffer);
    PcmData(PcmData&& other) noexcept;
    PcmData& operator=(PcmData&& other) noexcept;
    PcmData(const PcmData&) = delete;
    PcmData& operator=(const PcmData&) = delete;
    ~PcmData();

    static int16_t ToPcm16(float s);
    static constexpr float kToFloat = 1.0f / 32768.0f;

    const int16_t* data() const { return mapped_ ? mapped_ : samples_.data(); }
    size_t frames() const { return count_ / AudioBuffer::kChannels; }
    bool empty() const { return count_ == 0; }
    bool mapped() const { return mapped_ != nullptr; }
    // Cuts or pads (with silence) to `frames`; a mapped file is read into memory first.
    void Fit(size_t frames);
    std::vector<float> ToFloat() const;

    // Exactly a file WavWriter::Encode wrote (48 kHz stereo 16-bit, sizes that agree with the file's,
    // `frames` of them unless 0); anything else is nothing. Read into memory, or mapped.
    static std::optional<PcmData> ReadWav(const std::filesystem::path& file, size_t frames);
    static std::optional<PcmData> MapWav(const std::filesystem::path& file, size_t frames);

    // Mapped files: drops the pages of blocks not within a few seconds after (or just before)
    // any of `positions` (frames), and asks for the next ones to be read ahead. Safe while the
    // mixer reads: a dropped page is read back from the file.
    void KeepAround(const std::vector<size_t>& positions, bool loop);

private:
    void Unmap();

    std::vector<int16_t> samples_;
    int16_t* mapped_ = nullptr;
    void* mapping_ = nullptr;
    size_t mappingBytes_ = 0;
    size_t count_ = 0;  // samples (2 per frame)
    std::vector<bool> resident_;  // mapped blocks that may be in memory
};

}  // namespace eng
