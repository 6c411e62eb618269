/*
 * Exposes a route marker's guide settings to reflection.
 */
#include "game/map/Point.h"

#include "engine/core/Fields.h"

void Point::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("GizmoShowNodes", GizmoShowNodes);
    f("color", color);
}
