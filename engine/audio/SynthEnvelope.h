#pragma once

namespace eng {

// Attack-decay-sustain-release envelope. The attack rises linearly; decay and release follow
// a squared curve, which lands on its target with zero slope, so release ends without a click.
struct SynthEnvelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.05;

    // The level t seconds after note-on for a note held for gate seconds.
    double Level(double t, double gate) const;
    // The level while the note is held.
    double Held(double t) const;
    // When the envelope has fallen silent.
    double End(double gate) const { return gate + release; }
};

}  // namespace eng
