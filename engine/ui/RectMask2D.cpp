/*
 * Registers RectMask2D as a component; the class adds no behaviour.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/ComponentRegistry.h"

namespace eng {

REGISTER_COMPONENT(RectMask2D)

}  // namespace eng
