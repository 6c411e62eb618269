#pragma once
#include <string>

#include "engine/math/Color.h"

namespace eng {

// A picture carried by a simulated ad (icon, main image, ad-choices logo).
struct AdSimulatorImage {
    std::string name;
    int width = 0;
    int height = 0;
    Color color = Color::white();
};

}  // namespace eng
