/*
 * Registers the tab panel component, whose methods are defined inline in its class.
 */
#include "framework/widgets/UITabContent.h"

#include "engine/core/ComponentRegistry.h"

REGISTER_COMPONENT(UITabContent)
