#pragma once

namespace eng {
class Registry;
}

// The progression widgets: tabs, value widgets, shop and spin.
void RegisterFrameworkWidgets(eng::Registry& registry);
