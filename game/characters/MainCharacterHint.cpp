/*
 * Registers an empty marker component that is found by its type.
 */
#include "game/characters/MainCharacterHint.h"

#include "engine/core/ComponentRegistry.h"

REGISTER_COMPONENT(MainCharacterHint)
