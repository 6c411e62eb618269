/*
 * Registers a marker component with no behaviour of its own.
 */
#include "game/map/StartPoint.h"

#include "engine/core/ComponentRegistry.h"

REGISTER_COMPONENT(StartPoint)
