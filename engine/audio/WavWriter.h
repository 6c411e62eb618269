#pragma once
#include "engine/audio/AudioBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Writes RIFF/WAVE files: 16-bit PCM (rounded, clamped to full scale) or 32-bit float.
class WavWriter {
public:
    enum class Format { Pcm16, Float32 };

    static std::vector<uint8_t> Encode(const AudioBuffer& buffer, Format format);
    // Throws std::runtime_error naming the path when the file cannot be written.
    static void Write(const AudioBuffer& buffer, const std::string& path, Format format);
};

}  // namespace eng
