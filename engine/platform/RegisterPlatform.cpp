#include "engine/platform/RegisterPlatform.h"

#include "engine/core/Registry.h"
#include "engine/platform/MainThread.h"

namespace eng {

void RegisterPlatform(Registry& registry) {
    registry.Backend("main-thread", &MainThread::CreateBackend);
}

}  // namespace eng
