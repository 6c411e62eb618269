/*
 * Registers the marker MapLoader hides after wins and shows on reset.
 */
#include "game/map/HideOnEndGame.h"

#include "engine/core/ComponentRegistry.h"

REGISTER_COMPONENT(HideOnEndGame)
