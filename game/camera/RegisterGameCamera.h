#pragma once

namespace eng {
class Registry;
}

// The game camera and its moves.
void RegisterGameCamera(eng::Registry& registry);
