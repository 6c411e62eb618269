#pragma once
#include "engine/audio/SynthRecipe.h"

#include <vector>

namespace eng {

// The send effects. Each reads its send bus (interleaved stereo) and adds its output to the mix.
class SynthEffects {
public:
    static void Delay(const SynthRecipe::Delay& delay, const std::vector<float>& send, std::vector<float>& mix,
                      int sampleRate);
    static void Reverb(const SynthRecipe::Reverb& reverb, const std::vector<float>& send, std::vector<float>& mix,
                       int sampleRate);
    // Seconds the enabled effects keep sounding after their input stops.
    static double Tail(const SynthRecipe& recipe);
};

}  // namespace eng
