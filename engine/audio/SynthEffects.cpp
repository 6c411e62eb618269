/*
 * Adds echoes and reverberation to the mix and predicts how long they ring on. Both effects are
 * built on ring buffers that are read before they are overwritten, so a sample returns one buffer
 * length later. Delay keeps a damped feedback path per channel, while Reverb sends a mono sum
 * through parallel combs and then through all-passes in series. Their state is local to the call,
 * so each call starts from silence. Output stops where the send bus ends, so the caller must size
 * the buses with the time from Tail included.
 */
#include "engine/audio/SynthEffects.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// A ring buffer read one length behind the write position.
class DelayLine {
public:
    // Read and Write index the buffer unchecked, so it has at least one slot; a length of 0
    // therefore still delays by one sample.
    explicit DelayLine(size_t length) : buffer_(std::max<size_t>(length, 1), 0.0f) {}
    float Read() const { return buffer_[pos_]; }
    // Call Read first in each step, because Write replaces the oldest sample and moves on. With
    // length 3, a sample written at step 0 is read at step 3.
    void Write(float x) {
        buffer_[pos_] = x;
        if (++pos_ == buffer_.size()) pos_ = 0;
    }

private:
    std::vector<float> buffer_;
    size_t pos_ = 0;
};

class Comb {
public:
    Comb(size_t length, double feedback, double damping)
        : line_(length), feedback_(static_cast<float>(feedback)), damping_(static_cast<float>(damping)) {}
    float Process(float x) {
        const float y = line_.Read();
        // A one-pole low-pass inside the loop makes high frequencies die away faster than low
        // ones. Damping 0 passes y unchanged; 0.4 blends 60% of y with 40% of the previous value.
        filtered_ = y * (1.0f - damping_) + filtered_ * damping_;
        line_.Write(x + feedback_ * filtered_);
        return y;
    }

private:
    DelayLine line_;
    float feedback_;
    float damping_;
    float filtered_ = 0.0f;
};

class AllPass {
public:
    explicit AllPass(size_t length) : line_(length) {}
    float Process(float x) {
        const float delayed = line_.Read();
        // A single input of 1 comes out as -0.5, then 1, 0.5, 0.25 and so on, one line length
        // apart, which thickens the combs' echoes.
        const float y = delayed - 0.5f * x;
        line_.Write(x + 0.5f * delayed);
        return y;
    }

private:
    DelayLine line_;
};

size_t Samples(double seconds, int sampleRate) { return static_cast<size_t>(std::lround(seconds * sampleRate)); }
}  // namespace

void SynthEffects::Delay(const SynthRecipe::Delay& d, const std::vector<float>& send, std::vector<float>& mix,
                         int sampleRate) {
    const size_t length = Samples(d.time, sampleRate);
    DelayLine left(length), right(length);
    const auto feedback = static_cast<float>(d.feedback);
    // Damping 0 gives 1, no smoothing; damping 1 gives 0.15, so even full damping lets some signal
    // through.
    const auto smooth = static_cast<float>(1.0 - 0.85 * d.damping);
    const auto level = static_cast<float>(d.level);
    float dampL = 0.0f, dampR = 0.0f;
    for (size_t i = 0; i + 1 < send.size(); i += 2) {
        const float yl = left.Read();
        const float yr = right.Read();
        dampL += smooth * (yl - dampL);
        dampR += smooth * (yr - dampR);
        if (d.pingPong) {
            // Echoes bounce left, right, left...
            left.Write(0.5f * (send[i] + send[i + 1]) + feedback * dampR);
            // The right line is fed by the left one alone and without the feedback gain, which
            // applies once per round trip. Undamped with feedback 0.5, the echoes run left 1,
            // right 1, left 0.5, right 0.5.
            right.Write(dampL);
        } else {
            left.Write(send[i] + feedback * dampL);
            right.Write(send[i + 1] + feedback * dampR);
        }
        mix[i] += level * yl;
        mix[i + 1] += level * yr;
    }
}

void SynthEffects::Reverb(const SynthRecipe::Reverb& r, const std::vector<float>& send, std::vector<float>& mix,
                          int sampleRate) {
    // Unequal lengths keep the combs' echoes from falling on the same moments, which would sound
    // like one distinct repeat.
    static const double kCombMs[6] = {29.7, 33.1, 37.1, 41.1, 43.7, 47.3};
    // Makes the right channel's lines slightly longer, so the two sides differ although both
    // receive the same mono input.
    constexpr double kStereoSpreadMs = 0.53;
    std::vector<Comb> combs[2];
    std::vector<AllPass> allPasses[2];
    for (int c = 0; c < 2; ++c) {
        for (double ms : kCombMs) {
            const double seconds = (ms + c * kStereoSpreadMs) / 1000.0;
            // Chooses the feedback so that the level falls 60 dB in r.decay seconds: for 29.7 ms
            // and a 1.5 s decay it is 10^-0.0594, about 0.872. Longer combs get less feedback per
            // pass, so they all fade together.
            combs[c].emplace_back(Samples(seconds, sampleRate), std::pow(10.0, -3.0 * seconds / r.decay), r.damping);
        }
        allPasses[c].emplace_back(Samples((5.0 + c * kStereoSpreadMs) / 1000.0, sampleRate));
        allPasses[c].emplace_back(Samples((1.7 + c * kStereoSpreadMs) / 1000.0, sampleRate));
    }
    DelayLine preDelay(Samples(r.preDelay, sampleRate));
    const auto level = static_cast<float>(r.level * 0.25);
    for (size_t i = 0; i + 1 < send.size(); i += 2) {
        // The delay line can't be shorter than one sample, so a zero pre-delay bypasses it.
        const float in = r.preDelay > 0.0 ? preDelay.Read() : 0.5f * (send[i] + send[i + 1]);
        preDelay.Write(0.5f * (send[i] + send[i + 1]));
        for (int c = 0; c < 2; ++c) {
            float y = 0.0f;
            for (Comb& comb : combs[c]) y += comb.Process(in);
            for (AllPass& a : allPasses[c]) y = a.Process(y);
            mix[i + static_cast<size_t>(c)] += level * y / 6.0f;
        }
    }
}

double SynthEffects::Tail(const SynthRecipe& recipe) {
    double tail = 0.0;
    if (recipe.delay.enabled && recipe.delay.feedback > 0.0) {
        // Counts the repeats until the echo is 60 dB down. Feedback 0.5 gives 9.97, rounded up to
        // 10 plus 1; at 0.3 s each that is 3.3 s, or 6.6 s with ping-pong, where a round trip
        // crosses both lines.
        const double repeats = std::log(0.001) / std::log(recipe.delay.feedback);
        tail = std::min(8.0, recipe.delay.time * (std::ceil(repeats) + 1.0) * (recipe.delay.pingPong ? 2.0 : 1.0));
    } else if (recipe.delay.enabled) {
        tail = recipe.delay.time * (recipe.delay.pingPong ? 2.0 : 1.0);
    }
    // The longer tail wins instead of the sum, because neither effect feeds the other.
    if (recipe.reverb.enabled) tail = std::max(tail, recipe.reverb.decay + recipe.reverb.preDelay + 0.05);
    return tail;
}

}  // namespace eng
