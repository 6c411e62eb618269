// od-synth: renders a sound recipe to a WAV file and prints its length and levels.
#include "engine/audio/Synth.h"
#include "engine/audio/SynthNormaliser.h"
#include "engine/audio/WavWriter.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

namespace {
int Usage() {
    std::fprintf(stderr, "usage: od-synth render <recipe.json> <out.wav> [--float]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::string(argv[1]) != "render") return Usage();
    auto format = eng::WavWriter::Format::Pcm16;
    for (int i = 4; i < argc; ++i) {
        if (std::string(argv[i]) == "--float") format = eng::WavWriter::Format::Float32;
        else return Usage();
    }
    try {
        const auto started = std::chrono::steady_clock::now();
        const eng::AudioBuffer buffer = eng::Synth::RenderFile(argv[2]);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        eng::WavWriter::Write(buffer, argv[3], format);
        std::printf("%s: %.3f s, peak %.2f dBFS, rms %.2f dBFS, rendered in %.3f s\n", argv[3], buffer.seconds(),
                    eng::SynthNormaliser::PeakDb(buffer), eng::SynthNormaliser::RmsDb(buffer), took.count());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "od-synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
