#pragma once
#include "engine/audio/AudioBuffer.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace eng {

// Renders music and sound effects from JSON recipes: pure, deterministic, no audio device.
// The output is 48 kHz stereo, normalised to the recipe's loudness.
//
// Recipe format (every key but "instruments" and one of "arrangement"/"events" is optional;
// unknown keys are errors, "comment" is allowed anywhere):
// {
//   "name": "menu_01",
//   "tempo": 96,                 // beats per minute (needed by "arrangement" and delay "beats")
//   "beatsPerBar": 4, "stepsPerBeat": 4, "swing": 0.0,   // the step grid; swing delays odd steps
//   "loop": true,                // the tail past the end is folded back onto the start
//   "length": 90.0,              // seconds; default: the arrangement, or as long as a one-shot rings
//   "instruments": {
//     "lead": {
//       "osc": [ { "wave": "sine|square|saw|triangle|noise|pulse", "width": 0.5 (pulse),
//                  "semitones": 0, "detune": 0 (cents), "gain": 1,
//                  "unison": 1, "spread": 0 (cents), "stereo": 0 (0..1) } ],  // or one object
//       "env": { "attack": 0.005, "decay": 0.1, "sustain": 1, "release": 0.05 },   // seconds
//       "filter": { "type": "lowpass|highpass|bandpass", "order": 2 (1 = one-pole),
//                   "cutoff": 2000, "q": 0.707, "envOctaves": 0, "env": {...}, "keyTrack": 0 },
//       "sweep": { "semitones": -12, "time": 0.05 },   // starts offset, glides to the note
//       "vibrato": { "rate": 5, "depth": 0.1 (semitones), "delay": 0.2 },
//       "note": "C4",            // pitch of "x"/"o" hits
//       "gate": 0.9,             // fraction of a stepped note's length that it is held
//       "gain": 1, "pan": 0 (-1..1), "delay": 0 (send), "reverb": 0 (send)
//     },
//     "kick": { "drum": "kick|snare|hat|openhat|clap", "tune": Hz, "decay": s, "tone": 0..1,
//               "gain", "pan", "delay", "reverb" }
//   },
//   "patterns": {                // note strings: see SynthPattern.h ("C4 . E4+G4:2 - x o | ...")
//     "bass": { "instrument": "bass", "notes": "C2 . C2 G1", "stepsPerBeat": 2,
//               "transpose": 0, "velocity": 1, "swing": 0 },
//     "beat": { "lanes": { "kick": "x . . . x . . .", "hat": ". . x . . . x ." } }
//   },
//   "sections": { "A": { "bars": 8, "tracks": [ "bass", { "pattern": "beat", "transpose": 0, "velocity": 1 } ] } },
//   "arrangement": [ "A", "A" ],   // patterns repeat to fill their section
//   "events": [                  // one-shots: times in seconds
//     { "at": 0, "instrument": "lead", "note": "C5+E5", "length": 0.2, "velocity": 1, "transpose": 0 },
//     { "at": 0.1, "instrument": "lead", "notes": "C5 E5 G5:2", "step": 0.06 }
//   ],
//   "effects": { "delay": { "time": 0.3 | "beats": 0.75, "feedback": 0.35, "damping": 0.3,
//                           "level": 1, "pingPong": true },
//                "reverb": { "decay": 1.5 (RT60 s), "damping": 0.4, "preDelay": 0.01, "level": 1 } },
//   "master": { "gain": 1, "normalise": true, "targetRms": -16, "ceiling": -1 }   // dBFS
// }
// The master chain: voices and effect returns, DC blocker, gain, loop fold (or trim and fade
// for one-shots), then the normaliser: gain to the target RMS through a soft clipper that
// keeps every sample below the ceiling. Voices render on up to four threads; the result is the
// same with any number.
class SynthRecipe;

class Synth {
public:
    // Bumped whenever a change to the synthesiser changes what a recipe sounds like
    // (rendered clips cached on disk carry it in their key).
    static constexpr int kVersion = 1;

    // Throws ContentError "<source>: <JSON path>: expected ..." for a bad recipe.
    static AudioBuffer Render(const nlohmann::json& recipe, const std::string& source = "recipe");
    static AudioBuffer Render(const SynthRecipe& recipe);
    // Throws ContentError for a missing, unreadable or bad file.
    static AudioBuffer RenderFile(const std::string& path);
    // The rendered length in frames when the recipe fixes it (loops and recipes with a
    // "length"); empty for one-shots, which last as long as they ring.
    static std::optional<size_t> PlannedFrames(const SynthRecipe& recipe);
};

}  // namespace eng
