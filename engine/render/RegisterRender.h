#pragma once

namespace eng {
class Registry;

// The renderer's components, the picture loaders and the window's backend.
void RegisterRender(Registry& registry);

}  // namespace eng
