/*
 * Synthesizes one note event into a buffer of interleaved left and right samples. Render sizes the
 * buffer with Duration, lets one renderer fill it according to the instrument's drum kind, then
 * applies gain, velocity and pan in a final pass. Melodic notes are written in stereo; drums fill
 * the left channel and that last pass copies them to the right. Oscillator phases, filters and the
 * noise generator are created anew for each call, so notes do not affect each other and the
 * caller's seed decides the noise.
 */
#include "engine/audio/SynthVoice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace eng {
namespace {
using Drum = SynthRecipe::Drum;
using Wave = SynthRecipe::Wave;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Pitch and filter settings involve powers and sines, so they are refreshed once per block; the
// loudness envelope is still computed for each sample.
constexpr int kControlBlock = 16;  // samples between pitch and filter updates

// A xorshift generator: cheap and repeatable, so the same seed gives the same noise.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        // Zero must be avoided because shifts and xors of zero stay zero, and the output would
        // stick at -1.
        if (state_ == 0) state_ = 1;
    }
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Scales the full 32-bit range to -1..1.
        return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
    }

private:
    uint32_t state_;
};

// Table lookup with linear interpolation; phase is in cycles and must lie in [0, 1). The extra
// entry at the end lets the last interval read its right-hand neighbour: a phase just under 1
// gives i = 2047 and reads entry 2048.
float Sine(double phase) {
    constexpr int kSize = 2048;
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i) t[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
        return t;
    }();
    const double x = phase * kSize;
    const int i = static_cast<int>(x);
    const float f = static_cast<float>(x - i);
    return table[static_cast<size_t>(i)] + f * (table[static_cast<size_t>(i) + 1] - table[static_cast<size_t>(i)]);
}

// Band-limited step correction around a discontinuity at phase 0.
float Blep(double t, double dt) {
    // Corrects the sample just after the jump, and the branch below the one just before it. The
    // result runs from 0 to 1 ahead of the jump and from -1 back to 0 after it. The two zones stay
    // apart because RenderTone caps dt at 0.49.
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

// Handles a phase of any size, unlike Advance, which subtracts a single cycle.
double Wrap(double phase) { return phase - std::floor(phase); }

// For phases advanced by less than a cycle.
double Advance(double phase, double dt) {
    phase += dt;
    return phase >= 1.0 ? phase - 1.0 : phase;
}

// Returns one sample of the wave at this phase. Noise ignores the phase and draws from the shared
// generator, so the order in which voices are rendered affects the result.
float Oscillate(Wave wave, double phase, double dt, double width, Noise& noise) {
    switch (wave) {
        case Wave::Sine:
            return Sine(phase);
        case Wave::Saw:
            // The saw falls from 1 to -1 at the wrap. At phase 0 the plain value is -1 and Blep is
            // -1, so the output is 0, halfway through the jump.
            return static_cast<float>(2.0 * phase - 1.0) - Blep(phase, dt);
        case Wave::Square:
        case Wave::Pulse: {
            const float naive = phase < width ? 1.0f : -1.0f;
            const float dc = static_cast<float>(2.0 * width - 1.0);
            // The pulse rises at phase 0 and falls at width, so one correction is added and one
            // subtracted, the second with its phase shifted to be 0 at width. Subtracting dc
            // centres the wave: at width 0.25 the levels become 1.5 and -0.5, which average to
            // zero over a cycle.
            return naive + Blep(phase, dt) - Blep(Wrap(phase + 1.0 - width), dt) - dc;
        }
        case Wave::Triangle:
            // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has no jump, so it needs no
            // Blep.
            return static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
        case Wave::Noise:
            return noise.Next();
    }
    return 0.0f;
}

void PanGains(double pan, float& left, float& right) {
    // Constant-power panning: the squares of both gains sum to 2 at any position. The centre gives
    // 1 and 1, hard left about 1.414 and 0.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    left = static_cast<float>(std::cos(angle) * std::numbers::sqrt2);
    right = static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
}

// A decay that lands on zero at the end with zero slope.
double Fall(double t, double length, int power) {
    // Past the end the base would turn negative, so an even power would make the sound grow again.
    // Before it, power 3 gives 0.125 at half the length.
    if (t >= length) return 0.0;
    return std::pow(1.0 - t / length, power);
}

double Frequency(const SynthRecipe::Instrument& in, const SynthRecipe::Event& e) {
    return e.frequency > 0.0 ? e.frequency : in.frequency;
}

// One unison voice of one oscillator. The ratio and the two gains are fixed for the note, dt is
// set again for each block, and phase runs on across blocks so that pitch changes do not click.
struct OscVoice {
    const SynthRecipe::Oscillator* osc;
    double ratio;
    double phase;
    double dt;
    float left;
    float right;
};

void RenderTone(const SynthRecipe::Instrument& in, const SynthRecipe::Event& e, Noise& noise, int sr,
                std::vector<float>& out) {
    const size_t frames = out.size() / 2;
    std::vector<OscVoice> voices;
    for (const SynthRecipe::Oscillator& o : in.oscillators) {
        // Dividing by the square root keeps the loudness of detuned voices about even as their
        // number grows: four voices play at half gain each.
        const double amp = o.gain / std::sqrt(static_cast<double>(o.unison));
        for (int u = 0; u < o.unison; ++u) {
            // Spaces the voices evenly from -1 to 1, so three land on -1, 0 and 1. A lone voice
            // sits at 0, which also avoids dividing by zero.
            const double spreadPos = o.unison > 1 ? 2.0 * u / (o.unison - 1) - 1.0 : 0.0;
            // Half the spread goes to each side: a spread of 20 puts the outermost voices at -10
            // and +10 cents.
            const double cents = o.semitones * 100.0 + o.detune + spreadPos * o.spread / 2.0;
            float l = 1.0f, r = 1.0f;
            PanGains(spreadPos * o.stereo, l, r);
            // Starting phases are staggered over the cycle, at 0, 0.25, 0.5 and 0.75 for four
            // voices, so their jumps do not coincide at the start of the note.
            voices.push_back({&o, std::pow(2.0, cents / 1200.0), static_cast<double>(u) / o.unison, 0.0,
                              static_cast<float>(l * amp), static_cast<float>(r * amp)});
        }
    }
    const double base = Frequency(in, e);
    // With keyTrack 1 the cutoff follows the note, doubling at 523.26 Hz; with 0 the scale is 1
    // for any note.
    const double keyScale = std::pow(base / 261.63, in.filter.keyTrack);
    // One filter per channel, since each carries its own running state. They live outside the
    // block loop so that state survives a change of cutoff.
    SynthFilter filterL, filterR;
    for (size_t block = 0; block < frames; block += kControlBlock) {
        const double t = static_cast<double>(block) / sr;
        double semis = 0.0;
        // The pitch starts sweepSemitones away and glides in a straight line to the note: 12
        // semitones over 0.1 s are down to 6 at 0.05 s.
        if (in.sweepTime > 0.0) semis += in.sweepSemitones * std::max(0.0, 1.0 - t / in.sweepTime);
        if (in.vibratoDepth > 0.0) {
            // Vibrato waits for its delay, then grows to full depth over a quarter of a second.
            const double fadeIn = std::clamp((t - in.vibratoDelay) / 0.25, 0.0, 1.0);
            semis += in.vibratoDepth * fadeIn * std::sin(kTwoPi * in.vibratoRate * t);
        }
        const double freq = base * std::pow(2.0, semis / 12.0);
        if (in.filter.enabled) {
            // The envelope moves the cutoff in octaves: envOctaves 2 at level 1 multiplies it by
            // four, and negative values close the filter instead.
            const double cutoff = in.filter.cutoff * keyScale *
                                  std::pow(2.0, in.filter.envOctaves * in.filter.env.Level(t, e.gate));
            filterL.Set(in.filter.type, in.filter.order, cutoff, in.filter.q, sr);
            filterR.Set(in.filter.type, in.filter.order, cutoff, in.filter.q, sr);
        }
        // Staying under half a cycle per sample keeps the pitch below the Nyquist limit and lets
        // Advance wrap with one subtraction.
        for (OscVoice& v : voices) v.dt = std::min(0.49, freq * v.ratio / sr);
        const size_t blockEnd = std::min(frames, block + kControlBlock);
        for (size_t i = block; i < blockEnd; ++i) {
            float l = 0.0f, r = 0.0f;
            for (OscVoice& v : voices) {
                const float s = Oscillate(v.osc->wave, v.phase, v.dt, v.osc->width, noise);
                v.phase = Advance(v.phase, v.dt);
                l += s * v.left;
                r += s * v.right;
            }
            if (in.filter.enabled) {
                l = filterL.Process(l);
                r = filterR.Process(r);
            }
            const auto amp = static_cast<float>(in.env.Level(static_cast<double>(i) / sr, e.gate));
            out[2 * i] = l * amp;
            out[2 * i + 1] = r * amp;
        }
    }
}

// Mono drum voices, written to the left channel.
void RenderKick(const SynthRecipe::Instrument& in, double tune, Noise& noise, int sr, std::vector<float>& out) {
    // A falling sine body plus a short burst of filtered noise for the click, both pushed through
    // a soft limiter.
    const size_t frames = out.size() / 2;
    double phase = 0.0;
    SynthFilter click;
    click.Set(SynthFilter::Type::LowPass, 2, 3000.0, 0.7, sr);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sr;
        // Starts at four times the tuning and settles with a 30 ms time constant: a tune of 48
        // begins at 192 Hz.
        const double f = tune * (1.0 + 3.0 * std::exp(-t / 0.03));
        const double body = Sine(phase) * Fall(t, in.decay, 3);
        phase = Advance(phase, f / sr);
        const double snap = click.Process(noise.Next()) * std::exp(-t / 0.003) * in.tone * 2.0;
        // Dividing by tanh(1.5) makes an input of 1 come out as 1, while louder peaks are rounded
        // off instead of growing in proportion.
        out[2 * i] = static_cast<float>(std::tanh(1.5 * (body + snap)) / std::tanh(1.5));
    }
}

void RenderSnare(const SynthRecipe::Instrument& in, double tune, Noise& noise, int sr, std::vector<float>& out) {
    const size_t frames = out.size() / 2;
    double phase = 0.0;
    SynthFilter high, low;
    high.Set(SynthFilter::Type::HighPass, 2, 1400.0, 0.7, sr);
    low.Set(SynthFilter::Type::LowPass, 2, 9000.0, 0.7, sr);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sr;
        // A smaller and faster drop than the kick's: a tune of 190 begins at 285 Hz.
        const double f = tune * (1.0 + 0.5 * std::exp(-t / 0.01));
        // The pitched body ends at 60% of the decay, leaving the noise to finish alone.
        const double body = Sine(phase) * Fall(t, in.decay * 0.6, 3);
        phase = Advance(phase, f / sr);
        const double hiss = low.Process(high.Process(noise.Next())) * Fall(t, in.decay, 2);
        // A half-millisecond ramp from zero, so the noise does not begin with a click.
        const double attack = std::min(1.0, t / 0.0005);
        // Tone crossfades from pure noise at 0 to pure body at 1.
        out[2 * i] = static_cast<float>(attack * (in.tone * body + (1.0 - in.tone) * 1.6 * hiss));
    }
}

void RenderHat(const SynthRecipe::Instrument& in, double tune, Noise& noise, int sr, std::vector<float>& out) {
    // Relative pitches of six square waves whose ratios are not whole numbers, which sounds
    // metallic rather than like a chord.
    static const double kMetal[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    const size_t frames = out.size() / 2;
    // Different starting points keep the six waves from switching together at the first sample.
    double phases[6] = {0.0, 0.17, 0.31, 0.49, 0.63, 0.82};
    SynthFilter high, soft;
    high.Set(SynthFilter::Type::HighPass, 2, tune, 0.8, sr);
    soft.Set(SynthFilter::Type::LowPass, 1, 13000.0, 0.7, sr);
    // The tuning moves these waves along with the high-pass cutoff. At 8000 the factor is 1.7, so
    // the first wave runs at about 349 Hz and mostly its upper harmonics pass.
    const double metalScale = tune / 8000.0 * 1.7;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sr;
        double metal = 0.0;
        for (int k = 0; k < 6; ++k) {
            metal += phases[k] < 0.5 ? 1.0 : -1.0;
            phases[k] = Advance(phases[k], kMetal[k] * metalScale / sr);
        }
        // Dividing by six keeps the summed squares within -1..1, the same range as the noise they
        // are mixed with.
        const double source = (1.0 - in.tone) * noise.Next() + in.tone * metal / 6.0;
        const double attack = std::min(1.0, t / 0.0005);
        out[2 * i] = static_cast<float>(2.0 * attack * Fall(t, in.decay, 3) * soft.Process(high.Process(static_cast<float>(source))));
    }
}

void RenderClap(const SynthRecipe::Instrument& in, double tune, Noise& noise, int sr, std::vector<float>& out) {
    const size_t frames = out.size() / 2;
    SynthFilter band;
    band.Set(SynthFilter::Type::BandPass, 2, tune, 1.2, sr);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sr;
        double env = 0.0;
        // Three bursts 10 ms apart imitate several hands. They overlap a little: at 20 ms the
        // first two still add about 0.09 to the third.
        for (double burst : {0.0, 0.010, 0.020}) {
            if (t >= burst) env += std::exp(-(t - burst) / 0.004);
        }
        // The longer tail starts at 28 ms. Duration adds the same 0.028, so change both together
        // or the tail is cut short.
        if (t >= 0.028) env += 0.8 * Fall(t - 0.028, in.decay, 2);
        env *= std::min(1.0, t / 0.0005);
        out[2 * i] = static_cast<float>(2.5 * env * band.Process(noise.Next()));
    }
}
}  // namespace

// Gives the length in seconds that Render allocates. A melodic note depends on how long it is
// held, whereas a drum ignores the gate and lasts for its decay.
double SynthVoice::Duration(const SynthRecipe::Instrument& in, const SynthRecipe::Event& e) {
    switch (in.drum) {
        case Drum::None:
            return in.env.End(e.gate);
        case Drum::Clap:
            return in.decay + 0.028;
        default:
            return in.decay;
    }
}

std::vector<float> SynthVoice::Render(const SynthRecipe::Instrument& in, const SynthRecipe::Event& e, uint32_t seed,
                                      int sampleRate) {
    // Rounds up so that a final part of a frame is kept.
    const auto frames = static_cast<size_t>(std::ceil(Duration(in, e) * sampleRate));
    // Two samples per frame, cleared first because the drum renderers leave the right channel
    // untouched.
    std::vector<float> out(frames * 2, 0.0f);
    Noise noise(seed);
    const double tune = Frequency(in, e);
    switch (in.drum) {
        case Drum::None:
            RenderTone(in, e, noise, sampleRate, out);
            break;
        case Drum::Kick:
            RenderKick(in, tune, noise, sampleRate, out);
            break;
        case Drum::Snare:
            RenderSnare(in, tune, noise, sampleRate, out);
            break;
        case Drum::ClosedHat:
        // Both hats share one renderer and differ through the instrument's tune, decay and tone.
        case Drum::OpenHat:
            RenderHat(in, tune, noise, sampleRate, out);
            break;
        case Drum::Clap:
            RenderClap(in, tune, noise, sampleRate, out);
            break;
    }
    float left = 1.0f, right = 1.0f;
    PanGains(in.pan, left, right);
    const auto gain = static_cast<float>(in.gain * e.velocity);
    const bool mono = in.drum != Drum::None;
    for (size_t i = 0; i < frames; ++i) {
        // The left sample is read before it is overwritten, because a drum's right channel is made
        // from the same unpanned value.
        const float l = out[2 * i];
        const float r = mono ? l : out[2 * i + 1];
        out[2 * i] = l * gain * left;
        out[2 * i + 1] = r * gain * right;
    }
    return out;
}

}  // namespace eng
