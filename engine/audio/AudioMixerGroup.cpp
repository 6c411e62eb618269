/*
 * Keeps one group's volume in decibels and turns it, together with its parents' volumes, into a
 * gain factor.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent)
    : mixer_(mixer), parent_(parent) {
    SetName(std::move(name));
}

std::string AudioMixerGroup::path() const { return parent_ ? parent_->path() + "/" + name() : name(); }

void AudioMixerGroup::SetVolumeDb(float db) {
    // NaN would pass through clamp, so non-finite values leave the old volume.
    if (!std::isfinite(db)) return;
    volumeDb_.store(std::clamp(db, kSilentDb, kMaxDb), std::memory_order_relaxed);
}

float AudioMixerGroup::DbToGain(float db) {
    // Written as a negation so that NaN gives silence too.
    if (!(db > kSilentDb)) return 0.0f;
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

// A group at -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01.
float AudioMixerGroup::EffectiveGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= DbToGain(g->volumeDb());
    return gain;
}

}  // namespace eng
