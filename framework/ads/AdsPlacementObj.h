#pragma once
#include <cstdint>
#include <string>

// One placement of one network: its name (or ad unit) and its weight.
struct AdsPlacementObj {
    std::string placement;
    int32_t value = 0;
};
