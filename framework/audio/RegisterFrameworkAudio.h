#pragma once

namespace eng {
class Registry;
}

// The sound components: players, mixer switches, game-event triggers, haptics.
void RegisterFrameworkAudio(eng::Registry& registry);
