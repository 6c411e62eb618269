#pragma once

namespace eng {
class Registry;
}

// The map objects, pick-ups, checkpoints and motions.
void RegisterGameMap(eng::Registry& registry);
