#pragma once
#include "game/config/TabType.h"

// The shop's owned lists and the inventory describe the same things. An item won on the wheel
// or paid by an achievement lands in the inventory; the shop then owns the entry that names
// it (`itemId`). An item bought in the shop is put in the inventory, so that it is listed there.
class ShopInventory {
public:
    // Owns every shop position whose item the player holds; the game record is saved when
    // that changes it. True when something became owned.
    static bool OwnHeldItems();
    // A purchase at a shop position: one unit of its item into the inventory, written at once.
    static void RecordPurchase(int position, TabType type);
};
