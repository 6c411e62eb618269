#pragma once

namespace eng {
class Registry;
}

// The characters, their input, look, attack kit and markers.
void RegisterGameCharacters(eng::Registry& registry);
