#pragma once

namespace eng {
class Registry;
}

// The ad manager and the native ad panel.
void RegisterFrameworkAds(eng::Registry& registry);
