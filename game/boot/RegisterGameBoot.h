#pragma once

namespace eng {
class Registry;
}

// The boot scene's loader, loading steps and scene loader.
void RegisterGameBoot(eng::Registry& registry);
