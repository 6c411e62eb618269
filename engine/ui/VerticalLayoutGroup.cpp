/*
 * Registers VerticalLayoutGroup as a component; its behaviour is inherited or inline.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/ComponentRegistry.h"

namespace eng {

REGISTER_COMPONENT(VerticalLayoutGroup)

}  // namespace eng
