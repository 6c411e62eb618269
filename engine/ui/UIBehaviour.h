#pragma once
#include "engine/core/Behaviour.h"

namespace eng {

class RectTransform;
class Canvas;

// Base of the UI components: tells the canvas when something it draws or lays out changed.
class UIBehaviour : public Behaviour {
public:
    RectTransform* rectTransform() const;
    // The root canvas this element is drawn by (null outside any canvas).
    Canvas* canvas() const;
    // The rectangle of this object changed size or moved about its pivot.
    virtual void OnRectTransformDimensionsChange() {}

    void OnEnable() override { MarkCanvasDirty(); }
    void OnDisable() override { MarkCanvasDirty(); }
    void OnTransformParentChanged() override { MarkCanvasDirty(); }

protected:
    void MarkCanvasDirty() const;
};

}  // namespace eng
