/*
 * Builds a complete WAV file in memory: Header lays down the fixed 44 bytes, both Encode overloads
 * append samples to that same vector, and Write encodes a buffer and puts the bytes on disk.
 * Numbers go through Put, so fields and samples come out little-endian, as RIFF requires, whatever
 * the host's byte order.
 */
#include "engine/audio/WavWriter.h"

#include "engine/audio/PcmData.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace eng {
namespace {
// Appends the low `bytes` bytes of value, lowest first: 44100 (0xAC44) in 4 bytes becomes 44 AC 00
// 00.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

// `samples` counts single values across both channels, not frames: 100 stereo frames are 200
// samples, so 400 data bytes as Pcm16 and 800 as Float32.
std::vector<uint8_t> WavWriter::Header(size_t samples, Format format, int sampleRate) {
    const bool pcm = format == Format::Pcm16;
    const uint32_t bytesPerSample = pcm ? 2 : 4;
    const auto channels = static_cast<uint32_t>(AudioBuffer::kChannels);
    const auto dataBytes = static_cast<uint32_t>(samples * bytesPerSample);
    const auto rate = static_cast<uint32_t>(sampleRate);
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes, plus the
    // data.
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, pcm ? 1 : 3, 2);  // PCM or IEEE float
    Put(out, channels, 2);
    Put(out, rate, 4);
    Put(out, rate * channels * bytesPerSample, 4);
    Put(out, channels * bytesPerSample, 2);
    Put(out, bytesPerSample * 8, 2);
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    return out;
}

std::vector<uint8_t> WavWriter::Encode(const AudioBuffer& buffer, Format format) {
    std::vector<uint8_t> out = Header(buffer.samples.size(), format, buffer.sampleRate);
    out.reserve(kHeaderBytes + buffer.samples.size() * (format == Format::Pcm16 ? 2 : 4));
    for (float s : buffer.samples) {
        if (format == Format::Pcm16) {
            Put(out, static_cast<uint16_t>(PcmData::ToPcm16(s)), 2);
        } else {
            uint32_t bits = 0;
            // Copies the float's bit pattern; a cast would convert the value instead. 1.0f is
            // 0x3F800000, written 00 00 80 3F.
            std::memcpy(&bits, &s, sizeof bits);
            Put(out, bits, 4);
        }
    }
    return out;
}

std::vector<uint8_t> WavWriter::Encode(const PcmData& pcm) {
    const size_t count = pcm.frames() * AudioBuffer::kChannels;
    std::vector<uint8_t> out = Header(count, Format::Pcm16);
    out.reserve(kHeaderBytes + count * sizeof(int16_t));
    const int16_t* in = pcm.data();
    for (size_t i = 0; i < count; ++i) Put(out, static_cast<uint16_t>(in[i]), 2);
    return out;
}

void WavWriter::Write(const AudioBuffer& buffer, const std::string& path, Format format) {
    const std::vector<uint8_t> bytes = Encode(buffer, format);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this check covers both opening
    // and writing.
    if (!file) throw std::runtime_error(path + ": cannot be written");
}

}  // namespace eng
