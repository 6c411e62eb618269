#pragma once

namespace eng {
class Registry;

// The main-thread queue's backend.
void RegisterPlatform(Registry& registry);

}  // namespace eng
