#pragma once

namespace eng {
class Registry;
}

// The view and dialog framework's components.
void RegisterFrameworkViews(eng::Registry& registry);
