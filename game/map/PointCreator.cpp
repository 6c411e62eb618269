/*
 * Exposes the scattering settings to reflection; the axis locks are a nested group with its own
 * Reflect, so they stay together under one key.
 */
#include "game/map/PointCreator.h"

#include "engine/core/Fields.h"

void PointCreator::Axes::Reflect(eng::Fields& f) {
    f("x", x);
    f("y", y);
    f("z", z);
}

void PointCreator::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("amount", amount);
    f("pointColor", pointColor);
    f("shape", shape);
    f("bound", bound);
    f("radius", radius);
    f("lockAxises", lockAxises);
    f("gizmosColor", gizmosColor);
    f("gridSize", gridSize);
}
