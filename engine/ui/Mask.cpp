/*
 * Looks up the object's graphic on demand and marks the canvas dirty after a non-writing field
 * pass.
 */
#include "engine/ui/Mask.h"

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace eng {

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }

void Mask::Reflect(Fields& f) {
    UIBehaviour::Reflect(f);
    f("showMaskGraphic", showMaskGraphic);
    if (!f.writing()) MarkCanvasDirty();
}

}  // namespace eng
