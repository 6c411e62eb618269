#pragma once

namespace eng {
class Registry;
}

// The game broker, the map loaders and the cheat button.
void RegisterGameFlow(eng::Registry& registry);
