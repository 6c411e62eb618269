/*
 * Computes the level straight from the time since note-on, without stored state, so times may be
 * asked for in any order.
 */
#include "engine/audio/SynthEnvelope.h"

namespace eng {

double SynthEnvelope::Held(double t) const {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    t -= attack;
    if (t < decay) {
        const double rest = 1.0 - t / decay;
        return sustain + (1.0 - sustain) * rest * rest;
    }
    return sustain;
}

double SynthEnvelope::Level(double t, double gate) const {
    if (t < gate) return Held(t);
    const double r = t - gate;
    if (r >= release) return 0.0;
    const double rest = 1.0 - r / release;
    // Starts from the level reached at the gate, so a note let go during its attack fades without
    // a jump.
    return Held(gate) * rest * rest;
}

}  // namespace eng
