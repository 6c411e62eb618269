/*
 * Compares the object's position with the last reported one in each late update and calls back
 * when they differ.
 */
#include "game/map/PositionChangeListener.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

void PositionChangeListener::LateUpdate() {
    const eng::Vector3 p = transform()->position();
    // Infinity never compares equal, so the first frame always reports.
    const bool first = LastPosition.x == eng::Mathf::Infinity;
    if (!first && p == LastPosition) return;
    // Stored before the callback, so OnChanged already reads the new position here.
    LastPosition = p;
    if (OnChanged) OnChanged();
}

void PositionChangeListener::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("MaxDistanceChanged", MaxDistanceChanged);
}
