#pragma once

namespace eng {
class Registry;

// The input backend that starts each frame.
void RegisterInput(Registry& registry);

}  // namespace eng
