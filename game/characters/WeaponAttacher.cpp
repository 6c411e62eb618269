/*
 * Passes the attach point list to Reflect as weaponNodes.
 */
#include "game/characters/WeaponAttacher.h"

#include "engine/core/Fields.h"

void WeaponAttacher::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("weaponNodes", weaponNodes);
}
