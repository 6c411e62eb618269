// od-synth: renders sound recipes to WAV files and prints their levels, or plays one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthNormaliser.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"

namespace {
namespace fs = std::filesystem;

// Returns 2 so that a wrong command line can be told from a failed run, which ends with 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: od-synth render <recipe.json> <out.wav> [--float]\n"
                 "       od-synth render-all <folder> <out-folder>   every recipe below folder, with a level table\n"
                 "       od-synth play <recipe.json> [seconds]        through the sound device\n"
                 "       od-synth load <resource path>                as the game loads it (render cache included)\n");
    return 2;
}

eng::AudioBuffer Render(const std::string& recipe, double& took) {
    // A steady clock is not disturbed by changes to the system time. If RenderFile throws, `took`
    // keeps the caller's value.
    const auto started = std::chrono::steady_clock::now();
    eng::AudioBuffer buffer = eng::Synth::RenderFile(recipe);
    took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return buffer;
}

// The name is padded to 34 columns so that the lines of render-all form a table; a longer name
// pushes its own line to the right.
void PrintLevels(const std::string& name, const eng::AudioBuffer& b, double took) {
    std::printf("%-34s %8.3f s  peak %6.2f dBFS  rms %6.2f dBFS  rendered in %.3f s\n", name.c_str(), b.seconds(),
                eng::SynthNormaliser::PeakDb(b), eng::SynthNormaliser::RmsDb(b), took);
}

int RenderOne(int argc, char** argv) {
    auto format = eng::WavWriter::Format::Pcm16;
    // Options start after the two paths, which main has already checked are there. An unknown
    // option ends the run before anything is rendered or written.
    for (int i = 4; i < argc; ++i) {
        if (std::string(argv[i]) == "--float") format = eng::WavWriter::Format::Float32;
        else return Usage();
    }
    double took = 0.0;
    const eng::AudioBuffer buffer = Render(argv[2], took);
    eng::WavWriter::Write(buffer, argv[3], format);
    PrintLevels(argv[3], buffer, took);
    return 0;
}

int RenderAll(const fs::path& folder, const fs::path& out) {
    std::vector<fs::path> recipes;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".json") recipes.push_back(e.path());
    // Directory iteration has no specified order; sorting makes the table come out the same each
    // time.
    std::sort(recipes.begin(), recipes.end());
    int failed = 0;
    for (const fs::path& r : recipes) {
        fs::path rel = fs::relative(r, folder);
        // Keeps the subfolders: a/b.json below the input folder becomes a/b.wav below the output
        // folder.
        fs::path wav = out / rel;
        wav.replace_extension(".wav");
        try {
            double took = 0.0;
            const eng::AudioBuffer b = Render(r.string(), took);
            // Made only once the render has succeeded, so a skipped recipe leaves no empty folder
            // behind.
            fs::create_directories(wav.parent_path());
            eng::WavWriter::Write(b, wav.string(), eng::WavWriter::Format::Pcm16);
            // This strips the extension from `rel` itself, so it must stay the last use in the try
            // block; the skip message prints the full file name.
            PrintLevels(rel.replace_extension().string(), b, took);
        } catch (const eng::ContentError& e) {
            // Not a recipe (the mixer description) or a broken one.
            std::fprintf(stderr, "skipped %s: %s\n", rel.string().c_str(), e.what());
            // A skipped file counts as failed whatever the cause, so the exit status is 1 even if
            // all the others were written.
            ++failed;
        }
    }
    return failed ? 1 : 0;
}

int Load(const std::string& path) {
    eng::Application::Init(std::vector<std::string>{});
    const auto started = std::chrono::steady_clock::now();
    eng::AudioClip* clip = eng::Resources::LoadChecked<eng::AudioClip>(path);
    const auto loaded = std::chrono::steady_clock::now();
    // Timed apart from the load, so work put off until the samples are first asked for shows up in
    // the second figure.
    const std::vector<float>& data = clip->GetData();
    const auto ready = std::chrono::steady_clock::now();
    std::printf("%s: %.3f s of sound, %zu samples; loaded in %.3f s, samples ready %.3f s later (cache: %s)\n", path.c_str(),
                clip->length(), data.size(), std::chrono::duration<double>(loaded - started).count(),
                std::chrono::duration<double>(ready - loaded).count(), eng::AudioClipLoader::CacheFolder().string().c_str());
    return 0;
}

int Play(const std::string& recipe, double seconds) {
    eng::Application::Init(std::vector<std::string>{});
    eng::AudioSystem& audio = eng::AudioSystem::Get();
    audio.OpenDevice();
    eng::SceneManager::CreateScene("Play");
    double took = 0.0;
    auto clip = eng::AudioClip::Create(fs::path(recipe).stem().string(), Render(recipe, took));
    PrintLevels(recipe, eng::AudioBuffer{eng::AudioClip::kFrequency, clip->GetData()}, took);
    auto* go = eng::GameObject::Create("Player");
    auto* source = go->AddComponent<eng::AudioSource>();
    // The source gets a bare pointer while `clip` keeps ownership, so `clip` must live until
    // playback is over. It is released on return, after the scene reset and the device closing
    // below.
    source->clip = clip.get();
    source->Play();
    const auto start = std::chrono::steady_clock::now();
    while (source->isPlaying()) {
        // Nothing else drives the engine here, so the loop runs its frames by hand with a fixed
        // step of 1/60 s; the sleep keeps it from spinning a core.
        eng::PlayerLoop::RunFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        // The limit is measured in real time, not in frame steps, and checked once per frame, so
        // playback can overrun slightly. Zero or less means play to the end.
        if (seconds > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) break;
    }
    eng::SceneManager::Reset();
    audio.CloseDevice();
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    // Every command needs at least one argument, so argv[1] and argv[2] can be read freely below.
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    // Declared outside the try block so that it outlives whichever command runs.
    eng::Registry registry;
    eng::RegisterAudio(registry);
    try {
        if (command == "render" && argc >= 4) return RenderOne(argc, argv);
        if (command == "render-all" && argc == 4) return RenderAll(argv[2], argv[3]);
        if (command == "load") return Load(argv[2]);
        // Text that is not a number makes stod throw, which ends in the handler below with status
        // 1 rather than in the usage text.
        if (command == "play") return Play(argv[2], argc > 3 ? std::stod(argv[3]) : 0.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "od-synth: %s\n", e.what());
        return 1;
    }
    // Reached by an unknown command, and by render or render-all with the wrong number of
    // arguments.
    return Usage();
}
