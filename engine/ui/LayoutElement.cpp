/*
 * Lists the layout overrides for the field visitor; a pass that is not writing marks the canvas
 * dirty, since changed sizes can move neighbours.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Fields.h"

namespace eng {

void LayoutElement::Reflect(Fields& f) {
    UIBehaviour::Reflect(f);
    f("ignoreLayout", ignoreLayout);
    f("minWidth", minWidth);
    f("minHeight", minHeight);
    f("preferredWidth", preferredWidth);
    f("preferredHeight", preferredHeight);
    f("flexibleWidth", flexibleWidth);
    f("flexibleHeight", flexibleHeight);
    if (!f.writing()) MarkCanvasDirty();
}

}  // namespace eng
