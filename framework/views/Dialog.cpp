/*
 * Registers the plain dialog, whose hooks are empty, as a component.
 */
#include "framework/views/Dialog.h"

#include "engine/core/ComponentRegistry.h"

REGISTER_COMPONENT(Dialog)
