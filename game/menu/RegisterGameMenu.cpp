/*
 * Makes the menu and shop components known to the engine's registry, each under its class name.
 */
#include "game/menu/RegisterGameMenu.h"

#include "engine/core/Registry.h"
#include "game/menu/MainmenuView.h"
#include "game/menu/Obj3DController.h"
#include "game/menu/ObjectShopRunControl.h"
#include "game/menu/ShopCameraFraming.h"
#include "game/menu/ShopDatabinding.h"
#include "game/menu/ShopItem.h"
#include "game/menu/ShopView.h"
#include "game/menu/TabsItem.h"

// The string is the registration key, separate from the C++ type, so renaming a class does not
// change it. A new component of this module needs its own line here.
void RegisterGameMenu(eng::Registry& registry) {
    registry.Component<MainmenuView>("MainmenuView");
    registry.Component<Obj3DController>("Obj3DController");
    registry.Component<ObjectShopRunControl>("ObjectShopRunControl");
    registry.Component<ShopCameraFraming>("ShopCameraFraming");
    registry.Component<ShopDatabinding>("ShopDatabinding");
    registry.Component<ShopItem>("ShopItem");
    registry.Component<ShopView>("ShopView");
    registry.Component<TabsItem>("TabsItem");
}
