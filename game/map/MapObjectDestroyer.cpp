/*
 * Registers a component that adds no behaviour of its own.
 */
#include "game/map/MapObjectDestroyer.h"

#include "engine/core/ComponentRegistry.h"

REGISTER_COMPONENT(MapObjectDestroyer)
