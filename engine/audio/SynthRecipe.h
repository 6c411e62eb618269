#pragma once
#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace eng {

// A recipe checked and flattened into instruments and timed note events (format: Synth.h).
class SynthRecipe {
public:
    enum class Wave { Sine, Square, Saw, Triangle, Noise, Pulse };
    enum class Drum { None, Kick, Snare, ClosedHat, OpenHat, Clap };

    struct Oscillator {
        Wave wave = Wave::Sine;
        double semitones = 0.0;
        double detune = 0.0;  // cents
        double gain = 1.0;
        double width = 0.5;  // pulse width
        int unison = 1;
        double spread = 0.0;  // cents between the outermost unison voices
        double stereo = 0.0;  // how far the unison voices fan out across the stereo field, 0..1
    };

    struct Filter {
        bool enabled = false;
        SynthFilter::Type type = SynthFilter::Type::LowPass;
        int order = 2;
        double cutoff = 20000.0;
        double q = 0.707;
        double envOctaves = 0.0;
        SynthEnvelope env;
        double keyTrack = 0.0;
    };

    struct Instrument {
        std::string name;
        Drum drum = Drum::None;
        std::vector<Oscillator> oscillators;
        SynthEnvelope env;
        Filter filter;
        double sweepSemitones = 0.0;
        double sweepTime = 0.0;
        double vibratoRate = 0.0;
        double vibratoDepth = 0.0;  // semitones
        double vibratoDelay = 0.0;
        double frequency = 261.63;  // pitch of "x" hits; for drums their tuning
        double decay = 0.0;         // drums
        double tone = 0.0;          // drums: click, body or metal amount
        double gain = 1.0;
        double pan = 0.0;
        double delaySend = 0.0;
        double reverbSend = 0.0;
        double gate = 0.9;
    };

    struct Event {
        int instrument = 0;
        double start = 0.0;  // seconds
        double gate = 0.1;   // seconds held
        double frequency = 0.0;  // 0: the instrument's own pitch
        double velocity = 1.0;
    };

    struct Delay {
        bool enabled = false;
        double time = 0.3;
        double feedback = 0.35;
        double damping = 0.3;
        double level = 1.0;
        bool pingPong = true;
    };

    struct Reverb {
        bool enabled = false;
        double decay = 1.5;  // seconds to fall by 60 dB
        double damping = 0.4;
        double preDelay = 0.01;
        double level = 1.0;
    };

    struct Master {
        double gain = 1.0;
        bool normalise = true;
        double targetRmsDb = -16.0;
        double ceilingDb = -1.0;
    };

    std::vector<Instrument> instruments;
    std::vector<Event> events;
    Delay delay;
    Reverb reverb;
    Master master;
    bool loop = false;
    double length = 0.0;  // seconds; 0 for one-shots: as long as the sound lasts

    static SynthRecipe Parse(const nlohmann::json& json, const std::string& source);
};

}  // namespace eng
