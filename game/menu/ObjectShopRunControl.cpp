/*
 * Moves an object sideways frame by frame while isRun is set.
 */
#include "game/menu/ObjectShopRunControl.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ObjectShopRunControl::Update() {
    if (!isRun) return;
    // Scaling by deltaTime keeps the speed independent of frame rate: speed 2 and a 0.02 second
    // frame give 0.04 units.
    transform()->Translate(eng::Vector3::left() * (speedRun * eng::Time::deltaTime), eng::Space::Self);
}

void ObjectShopRunControl::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("isRun", isRun);
    f("speedRun", speedRun);
}
