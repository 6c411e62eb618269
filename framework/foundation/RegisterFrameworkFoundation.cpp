/*
 * Registers two components by name; SingletonMono reads PoolSystem's registered name for its log
 * lines and object name.
 */
#include "framework/foundation/RegisterFrameworkFoundation.h"

#include "engine/core/Registry.h"
#include "framework/foundation/DontDestroy.h"
#include "framework/foundation/PoolSystem.h"

void RegisterFrameworkFoundation(eng::Registry& registry) {
    registry.Component<DontDestroy>("DontDestroy");
    registry.Component<PoolSystem>("PoolSystem");
}
