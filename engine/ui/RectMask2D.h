#pragma once
#include "engine/ui/UIBehaviour.h"

namespace eng {

// Clips the children to this object's rectangle; needs no graphic of its own.
class RectMask2D : public UIBehaviour {};

}  // namespace eng
