#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/audio/SfxPlayerConfig.h"
#include "framework/foundation/Executer.h"

// Plays named sounds of the sound library: on request, when enabled (autoPlay) or when a
// game event of sfxPlayerConfigs is raised. With singleChannel only one playback of
// soundName runs at a time across all players.
class SfxPlayer : public eng::Behaviour {
public:
    bool singleChannel = false;
    std::string soundName;
    bool autoPlay = false;
    eng::Ref<eng::AudioSource> audioSource;
    std::vector<SfxPlayerConfig> sfxPlayerConfigs;

    // Which single-channel sounds are playing.
    static inline std::map<std::string, bool> playings;

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

    // The played clip's length in seconds; 0 when nothing was played. Empty means soundName.
    float Play(const std::string& sfxName);
    void OnSfx();
    void OnSfx(const std::string& name);
    // Takes the lock on soundName; false when another playback holds it.
    bool EnsureSingleChannel();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReleaseLock();

    std::unique_ptr<LateExe::Executer> executer;
    // The sound whose lock this player holds, or empty.
    std::string heldLock_;
};
