#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioBuffer.h"

namespace eng {

// Turns sound files into the engine's one sample format: interleaved stereo float at 48 kHz.
// Mono is spread to both sides, extra channels are dropped, other rates are resampled.
class AudioDecoder {
public:
    // RIFF/WAVE: 8-, 16-, 24- or 32-bit PCM and 32-bit float. Throws ContentError naming `source`.
    static AudioBuffer DecodeWav(const std::vector<uint8_t>& bytes, const std::string& source);
    // Ogg Vorbis. Throws ContentError naming `source`.
    static AudioBuffer DecodeOgg(const std::vector<uint8_t>& bytes, const std::string& source);
    // Interleaved samples of any channel count and rate → stereo at 48 kHz.
    static AudioBuffer Convert(const std::vector<float>& interleaved, int channels, int sampleRate);
    // Reads a whole file; throws ContentError when it cannot be read.
    static std::vector<uint8_t> ReadFile(const std::string& path);
};

}  // namespace eng
