#pragma once

namespace eng {
class Registry;

// The UI components and the UI system's backend.
void RegisterUI(Registry& registry);

}  // namespace eng
