/*
 * Builds the tree of volume groups from a JSON description and gives access to it by group name,
 * path or exposed parameter. FromJson checks and builds the groups in list order, so a parent
 * exists before its children and the master comes first. Along the way it notes each group's
 * starting volume and maps exposed names to groups; SetFloat, GetFloat and ClearFloat work through
 * that map, ResetVolumes through the starting volumes. Main creates the shared mixer on first use
 * and falls back to the built-in description when the file is missing or bad.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/ContentError.h"
#include "engine/core/Debug.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Resources.h"

namespace eng {

namespace {
// Has no extension because ReadJson takes the bare path; Main adds ".json" for Find and for error
// messages.
const char* kMainMixerPath = "Audio/MainMixer";

// Goes through the same checks as a file. No group gives a volume, so they all start at 0 dB.
nlohmann::json DefaultDescription() {
    return nlohmann::json::parse(R"({ "groups": [
        { "name": "Master", "exposed": "MasterVolume" },
        { "name": "Music", "parent": "Master", "exposed": "MusicVolume" },
        { "name": "SFX", "parent": "Master", "exposed": "SFXVolume" },
        { "name": "InGameSFX", "parent": "SFX", "exposed": "InGameSFXVolume" } ] })");
}
}  // namespace

// A throw at any point frees the half-built mixer with the groups it already owns, so a caller
// gets a whole mixer or none.
std::unique_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& json, const std::string& source) {
    auto mixer = std::make_unique<AudioMixer>();
    // The stem drops folder and extension: "Audio/MainMixer.json" and Default's "MainMixer" both
    // give "MainMixer".
    mixer->SetName(std::filesystem::path(source).stem().string());
    if (!json.is_object() || !json.contains("groups") || !json["groups"].is_array() || json["groups"].empty())
        throw ContentError(source, "groups", "expected a list of at least one group");
    const auto& groups = json["groups"];
    // Groups join groups_ only at the end of their turn, so a parent can only be an earlier entry.
    // This rules out cycles and a group that is its own parent.
    for (size_t i = 0; i < groups.size(); ++i) {
        const auto& g = groups[i];
        const std::string at = "groups[" + std::to_string(i) + "]";
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string() || g["name"].get<std::string>().empty())
            throw ContentError(source, at + ".name", "expected a group name");
        const std::string name = g["name"].get<std::string>();
        // FindGroup compares paths as well, so a name that equals an earlier group's path is
        // refused too; otherwise a lookup could mean either.
        if (mixer->FindGroup(name)) throw ContentError(source, at + ".name", "expected a name not used before (" + name + ")");
        AudioMixerGroup* parent = nullptr;
        if (i == 0) {
            if (g.contains("parent")) throw ContentError(source, at + ".parent", "expected none: the first group is the master");
        } else {
            if (!g.contains("parent") || !g["parent"].is_string())
                throw ContentError(source, at + ".parent", "expected the name of an earlier group");
            parent = mixer->FindGroup(g["parent"].get<std::string>());
            if (!parent) throw ContentError(source, at + ".parent", "expected the name of an earlier group");
        }
        auto group = std::make_unique<AudioMixerGroup>(mixer.get(), name, parent);
        float volume = 0.0f;
        if (g.contains("volume")) {
            if (!g["volume"].is_number()) throw ContentError(source, at + ".volume", "expected decibels");
            volume = g["volume"].get<float>();
        }
        group->SetVolumeDb(volume);
        // Reads the volume back from the group, so a reset restores what SetVolumeDb really
        // stored, not the raw number from the file.
        mixer->initial_[group.get()] = group->volumeDb();
        if (g.contains("exposed")) {
            if (!g["exposed"].is_string() || g["exposed"].get<std::string>().empty())
                throw ContentError(source, at + ".exposed", "expected a parameter name");
            const std::string param = g["exposed"].get<std::string>();
            if (mixer->exposed_.count(param)) throw ContentError(source, at + ".exposed", "expected a name not used before (" + param + ")");
            // The plain pointer stays good after the move into groups_ below: moving a unique_ptr
            // does not move the group it owns.
            mixer->exposed_[param] = {group.get(), group->volumeDb()};
        }
        // Turns a misspelt key into an error instead of a setting silently ignored. "comment" is
        // let through and its value is not read.
        for (auto it = g.begin(); it != g.end(); ++it) {
            const std::string& k = it.key();
            if (k != "name" && k != "parent" && k != "volume" && k != "exposed" && k != "comment")
                throw ContentError(source, at + "." + k, "expected no such key");
        }
        mixer->groups_.push_back(std::move(group));
    }
    return mixer;
}

std::unique_ptr<AudioMixer> AudioMixer::Default() { return FromJson(DefaultDescription(), "MainMixer"); }

// The static's initialiser runs once, on the first call, and the language makes other threads wait
// for it. Later edits to the file are therefore not seen in the same run.
AudioMixer& AudioMixer::Main() {
    static std::unique_ptr<AudioMixer> main = [] {
        // The reset puts volumes back in place rather than building a new mixer, so group pointers
        // held elsewhere, such as those cached by AudioSource, stay valid.
        GlobalState::Enrol("AudioMixer", [] { Main().ResetVolumes(); }, GlobalState::Engine);
        // A missing file is a normal case and stays quiet; one that is there but does not parse or
        // fails a check is logged.
        if (!Resources::Find(std::string(kMainMixerPath) + ".json")) return Default();
        try {
            return FromJson(Resources::ReadJson(kMainMixerPath), std::string(kMainMixerPath) + ".json");
        } catch (const std::exception& e) {
            Debug::LogError(std::string(e.what()) + " (using the built-in mixer)");
            return Default();
        }
    }();
    return *main;
}

// Walks the groups in list order and returns the first match.
AudioMixerGroup* AudioMixer::FindGroup(const std::string& nameOrPath) const {
    for (const auto& g : groups_)
        if (g->name() == nameOrPath || g->path() == nameOrPath) return g.get();
    return nullptr;
}

// Plain substring match on the path: with the built-in mixer "SFX" gives both Master/SFX and
// Master/SFX/InGameSFX.
std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (const auto& g : groups_)
        if (g->path().find(subPath) != std::string::npos) out.push_back(g.get());
    return out;
}

// Takes the exposed name, not the group's: "SFXVolume" works where "SFX" returns false.
bool AudioMixer::SetFloat(const std::string& name, float value) {
    auto it = exposed_.find(name);
    if (it == exposed_.end()) return false;
    it->second.group->SetVolumeDb(value);
    return true;
}

// Reads the group itself, so a volume set directly on the group shows here too.
bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    auto it = exposed_.find(name);
    if (it == exposed_.end()) return false;
    value = it->second.group->volumeDb();
    return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    auto it = exposed_.find(name);
    if (it == exposed_.end()) return false;
    it->second.group->SetVolumeDb(it->second.initial);
    return true;
}

// Comes out in the map's sorted order, not in the order of the file.
std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> out;
    for (const auto& [name, e] : exposed_) out.push_back(name);
    return out;
}

// Uses initial_ rather than exposed_, so groups without an exposed parameter are reset as well.
void AudioMixer::ResetVolumes() {
    for (const auto& [group, db] : initial_) group->SetVolumeDb(db);
}

}  // namespace eng
