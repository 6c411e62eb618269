/*
 * Groups audio sources by channel name and tells whether a channel is sounding. A static reference
 * tracks the live manager from Awake to OnDestroy, so Existing can answer without creating one.
 */
#include "framework/audio/AudioChannelManager.h"

#include <algorithm>

eng::Ref<AudioChannelManager>& AudioChannelManager::Current() {
    static eng::Ref<AudioChannelManager> current;
    return current;
}

AudioChannelManager* AudioChannelManager::Existing() { return Current().get(); }

void AudioChannelManager::Awake() {
    if (!Current()) Current() = this;
}

void AudioChannelManager::OnDestroy() {
    // Only the tracked manager clears the reference; a duplicate being destroyed leaves it alone.
    if (Current().get() == this) Current().reset();
    SingletonMono<AudioChannelManager>::OnDestroy();
}

void AudioChannelManager::RegisterChannel(const std::string& channel, eng::AudioSource* source) {
    auto& list = channelMap[channel];
    if (!source || std::any_of(list.begin(), list.end(), [source](const auto& s) { return s.get() == source; })) return;
    list.emplace_back(source);
}

void AudioChannelManager::UnregisterChannel(const std::string& channel, eng::AudioSource* source) {
    auto& list = channelMap[channel];
    // Also drops sources that have since been destroyed.
    std::erase_if(list, [source](const auto& s) { return !s || s.get() == source; });
}

bool AudioChannelManager::IsChannelPlaying(const std::string& channel) {
    // Uses find because operator[] would create the channel, turning the next answer from true to
    // false.
    auto it = channelMap.find(channel);
    if (it == channelMap.end()) return true;
    return std::any_of(it->second.begin(), it->second.end(), [](const auto& s) { return s && s->isPlaying(); });
}
