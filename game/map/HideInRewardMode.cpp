/*
 * Registers the marker that MapLoader searches for in bonus mode.
 */
#include "game/map/HideInRewardMode.h"

#include "engine/core/ComponentRegistry.h"

REGISTER_COMPONENT(HideInRewardMode)
