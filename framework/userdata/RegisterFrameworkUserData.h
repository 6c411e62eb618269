#pragma once

namespace eng {
class Registry;
}

// The user-data store and the handlers that act on its records: rewards, achievements, game actions, timers.
void RegisterFrameworkUserData(eng::Registry& registry);
