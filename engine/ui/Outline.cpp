/*
 * Adds four diagonally offset copies of the graphic's mesh.
 */
#include "engine/ui/Outline.h"

#include <cmath>

namespace eng {

void Outline::ModifyMesh(UiMesh& mesh) {
    if (mesh.vertices.empty()) return;
    // Counts are fixed before the loop, so every AddCopy call gets the original mesh's sizes.
    const size_t nv = mesh.vertices.size(), ni = mesh.indices.size();
    const float dx = std::abs(effectDistance.x), dy = std::abs(effectDistance.y);
    for (Vector2 o : {Vector2{dx, dy}, Vector2{dx, -dy}, Vector2{-dx, dy}, Vector2{-dx, -dy}}) AddCopy(mesh, nv, ni, o);
}

}  // namespace eng
