/*
 * Registers the row layout group as a component; its placement code is inherited.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/ComponentRegistry.h"

namespace eng {

REGISTER_COMPONENT(HorizontalLayoutGroup)

}  // namespace eng
