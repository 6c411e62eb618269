/*
 * Registers the view and dialog components with the engine's registry, each under its class name
 * as a string; a new framework component needs its own line here.
 */
#include "framework/views/RegisterFrameworkViews.h"

#include "engine/core/Registry.h"
#include "framework/views/Dialog.h"
#include "framework/views/DialogManager.h"
#include "framework/views/NoticeDialog.h"
#include "framework/views/View.h"
#include "framework/views/ViewManager.h"

void RegisterFrameworkViews(eng::Registry& registry) {
    registry.Component<Dialog>("Dialog");
    registry.Component<DialogManager>("DialogManager");
    registry.Component<NoticeDialog>("NoticeDialog");
    registry.Component<View>("View");
    registry.Component<ViewManager>("ViewManager");
}
