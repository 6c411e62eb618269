#pragma once

namespace eng {
class Registry;

// The animator.
void RegisterAnim(Registry& registry);

}  // namespace eng
