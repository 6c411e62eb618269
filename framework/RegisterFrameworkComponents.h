#pragma once

namespace eng {
class Registry;
}

// Every framework library's components.
void RegisterFrameworkComponents(eng::Registry& registry);
