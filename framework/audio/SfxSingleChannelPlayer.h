#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// Plays its source only when no other source of its channel is playing.
class SfxSingleChannelPlayer : public eng::Behaviour {
public:
    std::string channel;
    eng::Ref<eng::AudioSource> audioSource;

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

    // True when it played.
    bool Play();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
