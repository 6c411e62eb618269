#pragma once

namespace eng {
class Registry;
}

// The foundation components: pools and the keep-alive marker.
void RegisterFrameworkFoundation(eng::Registry& registry);
