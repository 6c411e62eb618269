#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Object.h"

namespace eng {

// A tree of mixer groups with named, exposed volume parameters in decibels.
// The game's mixer is Main(): read from resources/Audio/MainMixer.json, or, without that file,
// Master → {Music, SFX → InGameSFX} exposing "MasterVolume", "MusicVolume", "SFXVolume" and
// "InGameSFXVolume". File format:
//   { "groups": [ { "name": "Master", "exposed": "MasterVolume", "volume": 0 },
//                 { "name": "Music", "parent": "Master", "exposed": "MusicVolume" }, ... ] }
class AudioMixer : public Object {
public:
    // Throws ContentError naming `source` for a bad description.
    static std::unique_ptr<AudioMixer> FromJson(const nlohmann::json& json, const std::string& source);
    static std::unique_ptr<AudioMixer> Default();
    static AudioMixer& Main();

    AudioMixerGroup* master() const { return groups_.empty() ? nullptr : groups_.front().get(); }
    // By name ("SFX") or path ("Master/SFX"); null when there is none.
    AudioMixerGroup* FindGroup(const std::string& nameOrPath) const;
    // Every group whose path contains `subPath` ("" gives them all), in tree order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(const std::string& subPath) const;

    // Exposed parameters, in decibels. False (and nothing changed) for a name that is not exposed.
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float& value) const;
    // Back to the value the mixer was made with.
    bool ClearFloat(const std::string& name);
    std::vector<std::string> exposedParameters() const;
    // Every group back to its initial volume.
    void ResetVolumes();

private:
    struct Exposed {
        AudioMixerGroup* group;
        float initial;
    };
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, Exposed> exposed_;
    std::map<AudioMixerGroup*, float> initial_;
};

}  // namespace eng
