#pragma once

namespace eng {
class Registry;
}

// Every game library's components.
void RegisterGameComponents(eng::Registry& registry);
