#pragma once

namespace eng {
class Registry;
}

// The in-game and end-of-map screens.
void RegisterGameScreens(eng::Registry& registry);
