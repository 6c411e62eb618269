/*
 * Adds an audio clip to the base data record, with the base's own fields reflected first.
 */
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "framework/features/BaseData.h"

// One music track.
class MusicConfig : public BaseData {
public:
    eng::Ref<eng::AudioClip> audioClip;

    void Reflect(eng::Fields& f) override {
        BaseData::Reflect(f);
        f("audioClip", audioClip);
    }
};
