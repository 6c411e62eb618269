#pragma once
#include <cstdint>

#include "engine/core/DateTime.h"
#include "framework/ads/AdsEnums.h"

// One network's standing for one ad kind: its weight, when it last showed and its
// recent-use penalty.
struct AdsNetworkObj {
    AdsEnums::AdsNetwork adsNetwork = AdsEnums::AdsNetwork::NONE;
    int32_t value = 0;
    eng::DateTime lastShown{0, true};  // the minimum date-time: never shown
    int32_t extraWeight = 0;
};
