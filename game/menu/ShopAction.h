#pragma once
#include <functional>

#include "engine/core/Action.h"
#include "game/config/TabType.h"

// The shop's shared state: the item last tapped (the buy button's target) and the notice
// that tells the shop view whether to show the buy button.
class ShopAction {
public:
    static inline eng::Action<bool> OnCheckBoughtHandle;
    static inline int ipShopCurrentSelect = 0;
    static inline TabType typeShopCurrentSelect = TabType::SkinItems;
};
