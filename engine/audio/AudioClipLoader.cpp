#include "engine/audio/AudioClipLoader.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <functional>
#include <thread>
#include <typeindex>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthRecipe.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

struct CacheSetting {
    std::mutex mutex;
    bool chosen = false;
    fs::path folder;
};
CacheSetting& Cache() {
    static CacheSetting c;
    return c;
}

fs::path DefaultCacheFolder() {
    if (const char* dir = std::getenv("OD_AUDIO_CACHE")) return dir;  // "" switches it off
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / "obstacle-dash" / "audio";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "obstacle-dash" / "audio";
    return {};
}

uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string CacheName(const std::string& path, const nlohmann::json& recipe) {
    std::string stem;
    for (char c : path) stem += (c == '/' || c == '\\') ? '_' : c;
    const uint64_t key = Fnv1a(std::to_string(Synth::kVersion) + "|" + recipe.dump());
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    for (int i = 15; i >= 0; --i) hex += kHex[(key >> (4 * i)) & 0xF];
    return stem + "-" + hex + ".wav";
}

std::optional<AudioBuffer> ReadCached(const fs::path& file, size_t frames) {
    std::error_code ec;
    if (file.empty() || !fs::exists(file, ec)) return std::nullopt;
    try {
        AudioBuffer b = AudioDecoder::DecodeWav(AudioDecoder::ReadFile(file.string()), file.string());
        if (b.frames() == frames) return b;
    } catch (const std::exception&) {
    }
    return std::nullopt;  // damaged or stale: render again
}

void WriteCached(const fs::path& file, const AudioBuffer& buffer) {
    if (file.empty()) return;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Written aside and renamed, so a reader never sees half a file.
    const fs::path part = file.string() + ".part" + std::to_string(::getpid()) + "-" +
                          std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    try {
        WavWriter::Write(buffer, part.string(), WavWriter::Format::Pcm16);
        fs::rename(part, file, ec);
    } catch (const std::exception&) {
        ec = std::make_error_code(std::errc::io_error);
    }
    if (ec) fs::remove(part, ec);
}

std::unique_ptr<AudioClip> LoadRecipe(const std::string& path, const fs::path& file) {
    const std::string source = file.string();
    const nlohmann::json json = Resources::ReadJson(path);
    auto recipe = std::make_shared<SynthRecipe>(SynthRecipe::Parse(json, source));
    const std::string name = fs::path(path).filename().string();
    const std::optional<size_t> planned = Synth::PlannedFrames(*recipe);
    if (!planned || static_cast<double>(*planned) < AudioClipLoader::kDeferSeconds * AudioClip::kFrequency) {
        return AudioClip::Create(name, Synth::Render(*recipe));
    }
    const fs::path folder = AudioClipLoader::CacheFolder();
    const fs::path cached = folder.empty() ? fs::path() : folder / CacheName(path, json);
    const size_t frames = *planned;
    return AudioClip::CreateDeferred(name, frames, [recipe, cached, frames] {
        if (auto hit = ReadCached(cached, frames)) return std::move(*hit);
        AudioBuffer made = Synth::Render(*recipe);
        WriteCached(cached, made);
        return made;
    });
}

}  // namespace

std::unique_ptr<Object> AudioClipLoader::LoadAsset(const std::string& path) {
    std::unique_ptr<AudioClip> clip = Load(path);
    return std::unique_ptr<Object>(clip.release());
}

std::unique_ptr<AudioClip> AudioClipLoader::Load(const std::string& path) {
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
    Cache().chosen = true;
    Cache().folder = folder;
}

fs::path AudioClipLoader::CacheFolder() {
    std::lock_guard<std::mutex> lock(Cache().mutex);
    if (!Cache().chosen) {
        Cache().folder = DefaultCacheFolder();
        Cache().chosen = true;
    }
    return Cache().folder;
}

}  // namespace eng
