#include "engine/audio/AudioClipLoader.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/PcmData.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthRecipe.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/MainThread.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

struct CacheSetting {
    std::mutex mutex;
    bool chosen = false;
    fs::path folder;
};
// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
CacheSetting& Cache() {
    static CacheSetting c;
    return c;
}

fs::path DefaultCacheFolder() {
#ifdef __EMSCRIPTEN__
    // $HOME is in memory there: a cache would hold every render twice, and each write would
    // copy the save folder to the browser's store.
    return {};
#else
    if (const char* dir = std::getenv("OD_AUDIO_CACHE")) return dir;  // "" switches it off
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / "obstacle-dash" / "audio";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "obstacle-dash" / "audio";
    return {};
#endif
}

// Folds in one byte at a time by xor and multiply, wrapping at 64 bits. The result ends up in file
// names on disk, so changing it orphans the renders already cached.
uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    // Unsigned, so bytes above 127 aren't sign-extended into the upper bits of the hash.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string CacheStem(const std::string& path) {
    std::string stem;
    for (char c : path) stem += (c == '/' || c == '\\') ? '_' : c;
    return stem;
}

// Keyed by the recipe's content and the synthesiser's version: a changed recipe misses.
std::string CacheName(const std::string& stem, const nlohmann::json& recipe) {
    const uint64_t key = Fnv1a(std::to_string(Synth::kVersion) + "|" + recipe.dump());
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    for (int i = 15; i >= 0; --i) hex += kHex[(key >> (4 * i)) & 0xF];
    return stem + "-" + hex + ".wav";
}

// Entries of the same sound under an older key (another recipe or synthesiser version) go, so
// the folder holds one render per sound.
void RemoveStale(const fs::path& kept, const std::string& stem) {
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(kept.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool sameSound = name.size() == stem.size() + 1 + 16 + 4 && name.rfind(stem + "-", 0) == 0 &&
                               name.ends_with(".wav") && name != kept.filename().string();
        if (sameSound) stale.push_back(it->path());
    }
    for (const fs::path& p : stale) AtomicFile::Remove(p);
}

bool WriteCached(const fs::path& file, const std::string& stem, const PcmData& pcm) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::string error;
    const std::vector<uint8_t> bytes = WavWriter::Encode(pcm);
    if (!AtomicFile::Write(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
        static std::atomic<bool> warned{false};
        // The log sink is the main thread's.
        if (!warned.exchange(true)) {
            MainThread::Post([error] { Debug::LogWarning("Rendered sounds are not kept for the next run: " + error); });
        }
        return false;
    }
    RemoveStale(file, stem);
    return true;
}

std::unique_ptr<AudioClip> LoadRecipe(const std::string& path, const fs::path& file) {
    const nlohmann::json json = Resources::ReadJson(path);
    auto recipe = std::make_shared<SynthRecipe>(SynthRecipe::Parse(json, file.string()));
    const std::string name = fs::path(path).filename().string();
    const size_t planned = Synth::PlannedFrames(*recipe).value_or(0);
    // Music plays from its cache file, paged in as it plays; effects are small and stay in memory.
    const bool stream = static_cast<double>(planned) >= AudioClipLoader::kDeferSeconds * AudioClip::kFrequency;
    const fs::path folder = AudioClipLoader::CacheFolder();
    const std::string stem = CacheStem(path);
    const fs::path cached = folder.empty() ? fs::path() : folder / CacheName(stem, json);
    if (!stream && !cached.empty()) {
        if (auto hit = PcmData::ReadWav(cached, planned)) return AudioClip::Create(name, std::move(*hit));
    }
    auto clip = AudioClip::CreateDeferred(name, planned, [recipe, cached, stem, planned, stream]() -> PcmData {
        if (!cached.empty()) {
            auto hit = stream ? PcmData::MapWav(cached, planned) : PcmData::ReadWav(cached, planned);
            if (hit) return std::move(*hit);
        }
        PcmData made(Synth::Render(*recipe));
        if (planned > 0) made.Fit(planned);
        if (cached.empty() || !WriteCached(cached, stem, made) || !stream) return made;
        auto mapped = PcmData::MapWav(cached, made.frames());
        return mapped ? std::move(*mapped) : std::move(made);
    });
    // An effect not in the cache renders now, off the frame, so that it is ready when it plays.
    // Headless runs make it here: a one-shot's length is known only once it has rung out, and
    // what the run does must not depend on when the worker gets to it.
    if (!stream) clip->LoadAudioData(!Application::isHeadless());
    return clip;
}

}  // namespace

std::unique_ptr<Object> AudioClipLoader::LoadAsset(const std::string& path) {
    std::unique_ptr<AudioClip> clip = Load(path);
    return std::unique_ptr<Object>(clip.release());
}

std::unique_ptr<AudioClip> AudioClipLoader::Load(const std::string& path) {
    // The path comes without an extension. A recipe hides a .wav or .ogg of the same name, and a
    // .wav hides an .ogg.
    if (auto file = Resources::Find(path + ".json")) return LoadRecipe(path, *file);
    const std::string name = fs::path(path).filename().string();
    if (auto file = Resources::Find(path + ".wav")) {
        return AudioClip::Create(name, AudioDecoder::DecodeWav(AudioDecoder::ReadFile(file->string()), file->string()));
    }
    if (auto file = Resources::Find(path + ".ogg")) {
        return AudioClip::Create(name, AudioDecoder::DecodeOgg(AudioDecoder::ReadFile(file->string()), file->string()));
    }
    throw ContentError(path, "", "no sound recipe (.json), .wav or .ogg of this name");
}

void AudioClipLoader::SetCacheFolder(const fs::path& folder) {
    std::lock_guard<std::mutex> lock(Cache().mutex);
    // Marks the choice as made, so CacheFolder won't replace it with the default from the
    // environment.
    Cache().chosen = true;
    Cache().folder = folder;
}

// Reads the environment at most once, on the first call without a chosen folder. Returns a copy,
// so the caller holds nothing that a later SetCacheFolder could change.
fs::path AudioClipLoader::CacheFolder() {
    std::lock_guard<std::mutex> lock(Cache().mutex);
    if (!Cache().chosen) {
        Cache().folder = DefaultCacheFolder();
        Cache().chosen = true;
    }
    return Cache().folder;
}

}  // namespace eng
