#pragma once
#include "engine/ui/UIBehaviour.h"

namespace eng {

class Graphic;

// Clips the children to this object's rectangle (a scissor rectangle in the draw list); the
// graphic of this object is drawn only when showMaskGraphic is set.
class Mask : public UIBehaviour {
public:
    bool showMaskGraphic = true;
    Graphic* graphic() const;
    void Reflect(Fields& f) override;
};

}  // namespace eng
