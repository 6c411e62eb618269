#pragma once

namespace eng {
class Registry;
}

// The main menu, the shop and its preview stage.
void RegisterGameMenu(eng::Registry& registry);
