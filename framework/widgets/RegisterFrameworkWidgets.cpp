/*
 * Enters each framework widget in the engine's registry under a string equal to its class name. It
 * keeps no state of its own and works only on the registry it is given.
 */
#include "framework/widgets/RegisterFrameworkWidgets.h"

#include "engine/core/Registry.h"
#include "framework/widgets/AchievementGroupItem.h"
#include "framework/widgets/AchievementsDialog.h"
#include "framework/widgets/DiamondMainMenuAnimControl.h"
#include "framework/widgets/LuckySpinDialog.h"
#include "framework/widgets/OrientationLayout.h"
#include "framework/widgets/ToggleText.h"
#include "framework/widgets/UIAchievement.h"
#include "framework/widgets/UIAchievementItem.h"
#include "framework/widgets/UICurrency.h"
#include "framework/widgets/UIGraphicButtonControl.h"
#include "framework/widgets/UIInventory.h"
#include "framework/widgets/UIInventoryItem.h"
#include "framework/widgets/UIPrice.h"
#include "framework/widgets/UIProgressBar.h"
#include "framework/widgets/UIReward.h"
#include "framework/widgets/UIShop.h"
#include "framework/widgets/UIShopItem.h"
#include "framework/widgets/UISpinController.h"
#include "framework/widgets/UISpinInfo.h"
#include "framework/widgets/UISpinInfoContainer.h"
#include "framework/widgets/UISpinItem.h"
#include "framework/widgets/UITab.h"
#include "framework/widgets/UITabContent.h"
#include "framework/widgets/UITabLabel.h"
#include "framework/widgets/UITimer.h"

// A new widget needs its header included above and an entry here. The template argument and the
// string are written separately, and the compiler does not check that they agree, so change both
// together when renaming a class.
void RegisterFrameworkWidgets(eng::Registry& registry) {
    // AchievementsDialog looks for this component on the root of each section it creates, and for
    // a UIAchievement below it. UIAchievement in turn looks for a UIAchievementItem on each row,
    // so these four entries work together.
    registry.Component<AchievementGroupItem>("AchievementGroupItem");
    registry.Component<AchievementsDialog>("AchievementsDialog");
    registry.Component<DiamondMainMenuAnimControl>("DiamondMainMenuAnimControl");
    registry.Component<LuckySpinDialog>("LuckySpinDialog");
    // The RectPlacement inside this component is a plain struct with its own Reflect, not a
    // component, so it has no entry.
    registry.Component<OrientationLayout>("OrientationLayout");
    registry.Component<ToggleText>("ToggleText");
    registry.Component<UIAchievement>("UIAchievement");
    registry.Component<UIAchievementItem>("UIAchievementItem");
    registry.Component<UICurrency>("UICurrency");
    registry.Component<UIGraphicButtonControl>("UIGraphicButtonControl");
    registry.Component<UIInventory>("UIInventory");
    registry.Component<UIInventoryItem>("UIInventoryItem");
    registry.Component<UIPrice>("UIPrice");
    registry.Component<UIProgressBar>("UIProgressBar");
    registry.Component<UIReward>("UIReward");
    registry.Component<UIShop>("UIShop");
    registry.Component<UIShopItem>("UIShopItem");
    registry.Component<UISpinController>("UISpinController");
    registry.Component<UISpinInfo>("UISpinInfo");
    registry.Component<UISpinInfoContainer>("UISpinInfoContainer");
    registry.Component<UISpinItem>("UISpinItem");
    registry.Component<UITab>("UITab");
    registry.Component<UITabContent>("UITabContent");
    registry.Component<UITabLabel>("UITabLabel");
    registry.Component<UITimer>("UITimer");
}
