#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/foundation/SingletonMono.h"

// Sources grouped by channel name, so that a channel's sounds never overlap.
class AudioChannelManager : public SingletonMono<AudioChannelManager> {
public:
    std::map<std::string, std::vector<eng::Ref<eng::AudioSource>>> channelMap;

    // The manager if one exists now; never makes one.
    static AudioChannelManager* Existing();

    void Awake() override;
    void OnDestroy() override;

    // Adds the source to the channel once.
    void RegisterChannel(const std::string& channel, eng::AudioSource* source);
    void UnregisterChannel(const std::string& channel, eng::AudioSource* source);
    // True when a source of the channel plays, and for a channel never registered.
    bool IsChannelPlaying(const std::string& channel);

private:
    static eng::Ref<AudioChannelManager>& Current();
};
