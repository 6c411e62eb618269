#pragma once

namespace eng {
class Registry;
}

// The bots that steer the character and walk the menus.
void RegisterGameAutopilot(eng::Registry& registry);
