#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class AudioClip;
class Object;

// How Resources loads AudioClip: "Audio/Sfx/click" is the first of
//   Audio/Sfx/click.json  a recipe, synthesised (see Synth.h)
//   Audio/Sfx/click.wav   decoded
//   Audio/Sfx/click.ogg   decoded
// Every recipe's render is kept in a cache folder, keyed by the recipe's content and the
// synthesiser's version, so later runs read it back instead of synthesising. Short recipes
// (effects) come from the cache at load, or render on the audio render queue at once. Long ones
// (music) know their length from the recipe and are made on first use: played from the cache
// file block by block, rendered (and cached) when missing.
class AudioClipLoader {
public:
    // Recipes at least this long (seconds) are made on demand and streamed from the cache.
    static constexpr double kDeferSeconds = 2.0;
    // Load() as the Resources loader of clips.
    static std::unique_ptr<Object> LoadAsset(const std::string& path);

    static std::unique_ptr<AudioClip> Load(const std::string& path);

    // The folder for rendered recipes: $OD_AUDIO_CACHE, else $XDG_CACHE_HOME/obstacle-dash/audio,
    // else ~/.cache/obstacle-dash/audio. Empty switches the cache off.
    static void SetCacheFolder(const std::filesystem::path& folder);
    static std::filesystem::path CacheFolder();
};

}  // namespace eng
