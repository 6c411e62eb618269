/*
 * Renders a recipe into a finished stereo buffer. Render works out how long the events and effect
 * tails last, sizes the mix and send buses to match, has RenderBatch fill the voices batch by
 * batch and sums them in event order. The effects then read the sends and add to the mix, followed
 * by DC removal, gain, folding or trimming, and level control. That order matters: folding and
 * trimming need the effect tails already in the mix, and the normaliser has to measure the samples
 * that will really be played.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/SynthEffects.h"
#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthNormaliser.h"
#include "engine/audio/SynthRecipe.h"
#include "engine/audio/SynthVoice.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/core/ContentError.h"

namespace eng {
namespace {
constexpr double kFadeSeconds = 0.005;
constexpr double kSilenceDb = -60.0;  // below the peak: where a one-shot's ring-out ends

// Rounds up so that a partial frame is still covered: 0.00501 s at 48000 Hz is 240.48, giving 241
// frames. Negative times count as zero.
size_t ToFrames(double seconds, int sampleRate) {
    return static_cast<size_t>(std::ceil(std::max(0.0, seconds) * sampleRate));
}

void RemoveDc(std::vector<float>& mix, int sampleRate) {
    for (int c = 0; c < 2; ++c) {
        // The filter carries state from sample to sample, so each channel needs its own; sharing
        // one would bleed left into right.
        SynthFilter filter;
        filter.Set(SynthFilter::Type::HighPass, 1, 12.0, 0.707, sampleRate);
        for (size_t i = static_cast<size_t>(c); i < mix.size(); i += 2) mix[i] = filter.Process(mix[i]);
    }
}

// Adds everything past the loop's end onto its start, so the loop plays on seamlessly.
void FoldLoop(std::vector<float>& mix, size_t loopFrames) {
    // Samples are interleaved, so the even loopSamples keeps left on left. With 100 loop frames it
    // is 200, and sample 450 lands on sample 50; a tail longer than the loop wraps round more than
    // once.
    const size_t loopSamples = loopFrames * 2;
    for (size_t i = loopSamples; i < mix.size(); ++i) mix[i % loopSamples] += mix[i];
    mix.resize(loopSamples);
}

// Cuts the one-shot where it has rung out and fades its last milliseconds.
void TrimOneShot(std::vector<float>& mix, bool keepLength, int sampleRate) {
    if (!keepLength) {
        float peak = 0.0f;
        for (float s : mix) peak = std::max(peak, std::abs(s));
        // -60 dB is a factor of 0.001, so a peak of 0.5 puts the floor at 0.0005. In a silent mix
        // the floor is 0 and the scan below runs back to the start.
        const auto floor = static_cast<float>(peak * std::pow(10.0, kSilenceDb / 20.0));
        size_t end = mix.size();
        while (end > 0 && std::abs(mix[end - 1]) <= floor) --end;
        // Rounds the end up to a whole frame and keeps room for the fade: an end of 1001 becomes
        // 1002, plus 240 frames at 48 kHz, or 1482 samples. The min keeps resize from padding the
        // mix.
        mix.resize(std::min(mix.size(), (end + 1) / 2 * 2 + ToFrames(kFadeSeconds, sampleRate) * 2));
    }
    const size_t frames = mix.size() / 2;
    const size_t fade = std::min(frames, ToFrames(kFadeSeconds, sampleRate));
    for (size_t k = 0; k < fade; ++k) {
        // Over 240 frames the gain runs from 239/240 down to exactly 0 on the last frame, so
        // playback ends on silence.
        const auto g = static_cast<float>(static_cast<double>(fade - 1 - k) / static_cast<double>(fade));
        const size_t i = frames - 1 - (fade - 1 - k);
        mix[2 * i] *= g;
        mix[2 * i + 1] *= g;
    }
}
// Bounds how many rendered voices are held in memory at once; Render reuses the same slots for the
// next batch.
constexpr size_t kBatch = 64;
constexpr unsigned kMaxThreads = 4;

// Renders events [first, end) into voices[0..], spread over a few threads (or this one alone).
void RenderBatch(const SynthRecipe& recipe, size_t first, size_t end, std::vector<std::vector<float>>& voices, int sr) {
    // Lanes interleave: with 3 lanes, lane 1 takes events first + 1, first + 4 and so on. No two
    // lanes write the same slot, so no lock is needed. The number passed to SynthVoice::Render
    // comes from the event's index, not from the lane, so it doesn't change with the thread count.
    const auto work = [&](size_t lane, size_t lanes) {
        for (size_t k = first + lane; k < end; k += lanes) {
            const SynthRecipe::Event& e = recipe.events[k];
            voices[k - first] = SynthVoice::Render(recipe.instruments[static_cast<size_t>(e.instrument)], e,
                                                   static_cast<uint32_t>(k + 1), sr);
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the max with 1. There are
    // never more lanes than events in the batch.
    const size_t lanes = std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), kMaxThreads, end - first});
    std::vector<std::thread> helpers;
    // Lane 0 belongs to the calling thread, so helpers start at lane 1.
    size_t started = 1;
    for (; started < lanes; ++started) {
        try {
            helpers.emplace_back(work, started, lanes);
        } catch (const std::system_error&) {
            break;  // no more threads: this one does the rest
        }
    }
    work(0, lanes);
    // Picks up the lanes that got no thread: if 4 were planned and the second helper failed to
    // start, started is 2 and lanes 2 and 3 run here.
    for (size_t lane = started; lane < lanes; ++lane) work(lane, lanes);
    // The helpers work through references to this call's arguments, and Render reads the voices
    // next, so they must finish before returning.
    for (std::thread& t : helpers) t.join();
}
}  // namespace

AudioBuffer Synth::Render(const nlohmann::json& json, const std::string& source) {
    return Render(SynthRecipe::Parse(json, source));
}

std::optional<size_t> Synth::PlannedFrames(const SynthRecipe& recipe) {
    // A length of zero or less means the recipe doesn't fix one.
    if (recipe.length <= 0.0) return std::nullopt;
    return ToFrames(recipe.length, AudioBuffer::kSampleRate);
}

AudioBuffer Synth::Render(const SynthRecipe& recipe) {
    AudioBuffer out;
    const int sr = out.sampleRate;

    double contentEnd = 0.0;
    for (const SynthRecipe::Event& e : recipe.events) {
        // The last event to start need not be the last to end: one at 1 s lasting 3 s outlasts one
        // at 2 s lasting 0.5 s.
        contentEnd = std::max(contentEnd, e.start + SynthVoice::Duration(recipe.instruments[static_cast<size_t>(e.instrument)], e));
    }
    const double tail = SynthEffects::Tail(recipe);
    double renderEnd = contentEnd + tail;
    // A loop is rendered past its end so there is a tail to fold: length 90 with content to 90.4
    // and a 2 s tail renders 92.4 s. A one-shot with a fixed length gets exactly that length,
    // cutting or padding what sounds.
    if (recipe.loop) renderEnd = std::max(renderEnd, recipe.length);
    else if (recipe.length > 0.0) renderEnd = recipe.length;
    const size_t frames = ToFrames(renderEnd, sr);

    std::vector<float> mix(frames * 2, 0.0f);
    // A disabled effect leaves its bus empty, and the mixing loop tests for that to skip the send.
    std::vector<float> delaySend(recipe.delay.enabled ? mix.size() : 0, 0.0f);
    std::vector<float> reverbSend(recipe.reverb.enabled ? mix.size() : 0, 0.0f);
    // Voices render in parallel, a batch at a time, and are mixed in event order: the sum is the
    // same however many threads there are.
    const size_t count = recipe.events.size();
    std::vector<std::vector<float>> voices(std::min(count, kBatch));
    for (size_t first = 0; first < count; first += kBatch) {
        const size_t end = std::min(count, first + kBatch);
        RenderBatch(recipe, first, end, voices, sr);
        for (size_t k = first; k < end; ++k) {
            const SynthRecipe::Event& e = recipe.events[k];
            const SynthRecipe::Instrument& in = recipe.instruments[static_cast<size_t>(e.instrument)];
            const std::vector<float>& voice = voices[k - first];
            // Rounds to the nearest frame before doubling, so a voice starts on a left sample: 0.1
            // s at 48000 Hz is frame 4800, sample 9600. Doubling first could land on an odd index
            // and swap the channels.
            const size_t offset = static_cast<size_t>(std::llround(e.start * sr)) * 2;
            // A voice running past the end of the mix is cut there, and one starting beyond it
            // adds nothing.
            const size_t n = offset < mix.size() ? std::min(voice.size(), mix.size() - offset) : 0;
            const auto toDelay = static_cast<float>(in.delaySend);
            const auto toReverb = static_cast<float>(in.reverbSend);
            for (size_t i = 0; i < n; ++i) {
                mix[offset + i] += voice[i];
                if (!delaySend.empty()) delaySend[offset + i] += voice[i] * toDelay;
                if (!reverbSend.empty()) reverbSend[offset + i] += voice[i] * toReverb;
            }
        }
    }
    if (recipe.delay.enabled) SynthEffects::Delay(recipe.delay, delaySend, mix, sr);
    if (recipe.reverb.enabled) SynthEffects::Reverb(recipe.reverb, reverbSend, mix, sr);
    RemoveDc(mix, sr);
    // With normalise on, a nonzero gain here cancels out, since Normalise measures the result and
    // scales it to the target. It shapes the sound when only Limit follows, by driving the clipper
    // harder or softer.
    for (float& s : mix) s *= static_cast<float>(recipe.master.gain);

    if (recipe.loop) FoldLoop(mix, std::min(frames, ToFrames(recipe.length, sr)));
    else TrimOneShot(mix, recipe.length > 0.0, sr);
    out.samples = std::move(mix);

    if (recipe.master.normalise) {
        SynthNormaliser::Normalise(out, recipe.master.targetRmsDb, recipe.master.ceilingDb);
    } else {
        SynthNormaliser::Limit(out, recipe.master.ceilingDb);
    }
    return out;
}

AudioBuffer Synth::RenderFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ContentError(path, "", "cannot be opened");
    nlohmann::json json;
    try {
        in >> json;
    } catch (const nlohmann::json::parse_error& e) {
        // Rethrown as ContentError, so bad syntax reaches the caller as the same type as a bad
        // setting, with the file named.
        throw ContentError(path, "", std::string("not valid JSON: ") + e.what());
    }
    return Render(json, path);
}

}  // namespace eng
