#pragma once
#include "engine/audio/AudioBuffer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class PcmData;

// Writes RIFF/WAVE files: 16-bit PCM (rounded, clamped to full scale) or 32-bit float.
class WavWriter {
public:
    enum class Format { Pcm16, Float32 };

    static constexpr size_t kHeaderBytes = 44;

    static std::vector<uint8_t> Encode(const AudioBuffer& buffer, Format format);
    // 16-bit PCM, the samples as they are.
    static std::vector<uint8_t> Encode(const PcmData& pcm);
    // The 44-byte header Encode writes before `samples` interleaved stereo samples.
    static std::vector<uint8_t> Header(size_t samples, Format format, int sampleRate = AudioBuffer::kSampleRate);
    // Throws std::runtime_error naming the path when the file cannot be written.
    static void Write(const AudioBuffer& buffer, const std::string& path, Format format);
};

}  // namespace eng
