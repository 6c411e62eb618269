#pragma once
#include "engine/audio/AudioBuffer.h"

namespace eng {

// Loudness measurement and control. Levels are in dBFS; RMS is taken over all samples of
// both channels, the way a meter reading both channels together shows it.
class SynthNormaliser {
public:
    static double RmsDb(const AudioBuffer& buffer);
    static double PeakDb(const AudioBuffer& buffer);
    // Soft-clips every sample towards the ceiling: untouched below a knee, never reaching it.
    static void Limit(AudioBuffer& buffer, double ceilingDb);
    // Gains the buffer so that, after Limit, its RMS is the target.
    static void Normalise(AudioBuffer& buffer, double targetRmsDb, double ceilingDb);
};

}  // namespace eng
