/*
 * Makes the graphic on the same object rebuild its mesh when the effect is switched on or off.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/ui/Graphic.h"

namespace eng {

void BaseMeshEffect::GraphicDirty() {
    if (auto* g = GetComponent<Graphic>()) g->SetVerticesDirty();
}
void BaseMeshEffect::OnEnable() { GraphicDirty(); }
void BaseMeshEffect::OnDisable() { GraphicDirty(); }

}  // namespace eng
