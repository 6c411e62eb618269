/*
 * Looks up a UI component's RectTransform and root canvas; without a GameObject, canvas() gives
 * null and marking dirty does nothing.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* UIBehaviour::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* UIBehaviour::canvas() const { return gameObject() ? Canvas::RootFor(gameObject()) : nullptr; }

void UIBehaviour::MarkCanvasDirty() const {
    if (gameObject()) Canvas::MarkDirtyFor(gameObject());
}

}  // namespace eng
