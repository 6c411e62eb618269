#pragma once
#include "engine/audio/SynthRecipe.h"

#include <cstdint>
#include <vector>

namespace eng {

// Renders one note event of one instrument, with its gain and pan applied.
class SynthVoice {
public:
    // Seconds from note-on until the voice is silent.
    static double Duration(const SynthRecipe::Instrument& instrument, const SynthRecipe::Event& event);
    // Interleaved stereo, Duration() long. The seed drives the voice's noise.
    static std::vector<float> Render(const SynthRecipe::Instrument& instrument, const SynthRecipe::Event& event,
                                     uint32_t seed, int sampleRate);
};

}  // namespace eng
