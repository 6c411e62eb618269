/*
 * Decodes WAV and Ogg Vorbis bytes into interleaved stereo float at the engine's rate. ReadFile
 * supplies the bytes, DecodeWav or DecodeOgg checks them and scales the samples to floats, and
 * both finish in Convert, which settles channels and rate. Bad input ends in a ContentError that
 * carries the source name. No state is kept between calls.
 */
#include "engine/audio/AudioDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/ContentError.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace eng {
namespace {
constexpr int kMaxRate = 384000;
constexpr size_t kMaxFrames = static_cast<size_t>(AudioBuffer::kSampleRate) * 60 * 30;  // half an hour

// Assembles a little-endian number byte by byte, so neither the host's byte order nor the
// alignment of p matters. At most 4 bytes fit the result.
uint32_t Le(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}

// The caller must have limited bits to 8, 16, 24 or 32, since every other value lands in the
// 32-bit case.
float PcmSample(const uint8_t* p, int bits, bool isFloat) {
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<int16_t>(Le(p, 2))) / 32768.0f;
        case 24: {
            // Moves the 24-bit sign into bit 31, then shifts back down to spread it: bytes FF FF
            // FF become 0xFFFFFF00 and then -1.
            int32_t v = static_cast<int32_t>(Le(p, 3) << 8) >> 8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: {
            const uint32_t raw = Le(p, 4);
            if (isFloat) {
                float f = 0.0f;
                std::memcpy(&f, &raw, sizeof f);
                // Infinity and NaN become silence, as one such sample would also spoil its
                // neighbours when Convert interpolates.
                return std::isfinite(f) ? f : 0.0f;
            }
            return static_cast<float>(static_cast<double>(static_cast<int32_t>(raw)) / 2147483648.0);
        }
    }
}
}  // namespace

std::vector<uint8_t> AudioDecoder::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path, "", "cannot be opened");
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives an empty vector, which both decoders reject.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ContentError(path, "", "cannot be read");
    return bytes;
}

AudioBuffer AudioDecoder::Convert(const std::vector<float>& in, int channels, int sampleRate) {
    AudioBuffer out;
    if (channels <= 0 || sampleRate <= 0) return out;
    const size_t frames = in.size() / static_cast<size_t>(channels);
    // Mono answers both sides from its single sample; with more than two channels only the first
    // two are read.
    const auto stereoAt = [&](size_t f, int side) {
        const size_t base = f * static_cast<size_t>(channels);
        return channels == 1 ? in[base] : in[base + static_cast<size_t>(side)];
    };
    // A matching rate is copied sample for sample, with no interpolation.
    if (sampleRate == out.sampleRate) {
        out.Resize(frames);
        for (size_t f = 0; f < frames; ++f) {
            out.samples[2 * f] = stereoAt(f, 0);
            out.samples[2 * f + 1] = stereoAt(f, 1);
        }
        return out;
    }
    // Linear interpolation is plenty for game sounds; the source is usually 44.1 kHz.
    const double step = static_cast<double>(sampleRate) / out.sampleRate;
    // A 24 kHz source has step 0.5, so 100 frames become 200. Rounding down keeps each read
    // position inside the source, and an empty source gives no output frames, so frames - 1 below
    // is never computed from zero.
    const auto outFrames = static_cast<size_t>(std::floor(static_cast<double>(frames) / step));
    out.Resize(outFrames);
    for (size_t f = 0; f < outFrames; ++f) {
        const double pos = static_cast<double>(f) * step;
        // At step 0.5, output frame 3 sits at position 1.5: i is 1 and t is 0.5, halfway between
        // source frames 1 and 2.
        const auto i = static_cast<size_t>(pos);
        const auto t = static_cast<float>(pos - static_cast<double>(i));
        // The last source frame has no successor, so it is blended with itself.
        const size_t j = std::min(i + 1, frames - 1);
        for (int side = 0; side < 2; ++side) {
            const float a = stereoAt(i, side);
            const float b = stereoAt(j, side);
            out.samples[2 * f + static_cast<size_t>(side)] = a + (b - a) * t;
        }
    }
    return out;
}

AudioBuffer AudioDecoder::DecodeWav(const std::vector<uint8_t>& bytes, const std::string& source) {
    // Always throws; the return type only lets callers write return fail(...) in a function that
    // returns a buffer.
    const auto fail = [&](const std::string& what) -> AudioBuffer { throw ContentError(source, "", what); };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("expected a RIFF/WAVE file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const uint8_t* data = nullptr;
    size_t dataBytes = 0;
    size_t pos = 12;
    // Walks the chunks and only notes what it finds, so the format and data chunks may come in
    // either order and unknown ones are skipped. If one repeats, the last counts.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const size_t size = Le(chunk + 4, 4);
        const size_t body = pos + 8;
        // The size in the header may claim more than the file holds, so reads are limited to the
        // bytes present.
        const size_t avail = std::min(size, bytes.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (avail < 16) return fail("expected a complete format chunk");
            format = static_cast<int>(Le(chunk + 8, 2));
            channels = static_cast<int>(Le(chunk + 10, 2));
            rate = static_cast<int>(Le(chunk + 12, 4));
            bits = static_cast<int>(Le(chunk + 22, 2));
            // The extensible layout keeps the real format code in the first two bytes of its
            // subformat field, 24 bytes into the chunk body, hence the need for 26.
            if (format == 0xFFFE && avail >= 26) format = static_cast<int>(Le(chunk + 32, 2));  // extensible
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataBytes = avail;  // a truncated file keeps what it has
        }
        // RIFF pads chunks of odd size with one byte: a size of 5 moves on by 6.
        pos = body + size + (size & 1);
    }
    if (format == 0) return fail("expected a format chunk");
    if (!data) return fail("expected a data chunk");
    const bool isFloat = format == 3;
    if (!(format == 1 || isFloat)) return fail("expected PCM or float samples (format " + std::to_string(format) + ")");
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return fail("expected 8, 16, 24 or 32 bits per sample, not " + std::to_string(bits));
    if (channels < 1 || channels > 16) return fail("expected 1 to 16 channels");
    // Also catches rates too large for int, which turn negative in the cast above.
    if (rate < 1000 || rate > kMaxRate) return fail("expected a sample rate of 1 kHz to 384 kHz");
    // Can't be zero after the checks above, so the division is defined. For 16-bit stereo it is 4,
    // and 10 data bytes give 2 frames with the incomplete third dropped.
    const size_t frameBytes = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
    const size_t frames = dataBytes / frameBytes;
    if (frames > kMaxFrames * 8) return fail("expected at most half an hour of sound");
    std::vector<float> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = PcmSample(data + i * static_cast<size_t>(bits / 8), bits, isFloat);
    return Convert(samples, channels, rate);
}

AudioBuffer AudioDecoder::DecodeOgg(const std::vector<uint8_t>& bytes, const std::string& source) {
    // The decoder takes its length as an int, so larger input has to be refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) throw ContentError(source, "", "expected an Ogg Vorbis file");
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &pcm);
    // A negative count signals failure. The pointer may still be null then, which free accepts.
    if (frames < 0 || !pcm) {
        std::free(pcm);
        throw ContentError(source, "", "expected an Ogg Vorbis file (it does not decode)");
    }
    std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(std::max(channels, 0)));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(pcm[i]) / 32768.0f;
    // The decoder allocated this buffer with malloc and leaves it to the caller. It is released
    // before the check below can throw.
    std::free(pcm);
    if (channels < 1 || rate < 1000 || rate > kMaxRate) throw ContentError(source, "", "expected a usable channel count and rate");
    return Convert(samples, channels, rate);
}

}  // namespace eng
