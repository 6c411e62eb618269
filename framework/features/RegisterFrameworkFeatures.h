#pragma once

namespace eng {
class Registry;
}

// The tick timer.
void RegisterFrameworkFeatures(eng::Registry& registry);
