/*
 * Registers the listener component by name; it has no behaviour here.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/ComponentRegistry.h"

namespace eng {
REGISTER_COMPONENT(AudioListener)
}  // namespace eng
