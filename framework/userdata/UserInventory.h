#pragma once
#include <map>
#include <vector>

#include "framework/userdata/Item.h"
#include "framework/userdata/UserData.h"

// The player's holdings by item id.
class UserInventory : public UserData {
public:
    static constexpr const char* kIdentifier = "UserInventory";
    const char* Identifier() const override { return kIdentifier; }
    static UserInventory* Ins();

    std::map<int, Item> items;

    void Reflect(eng::Fields& f) override { f("items", items); }
    // Drops holdings of items no longer configured and grants the start amounts.
    void OnLoad() override;

    std::vector<Item> Items() const;
    Item* Find(int itemId);
    // The holding, made from the configuration when missing; null for an id that no
    // configuration has (an error is logged).
    Item* FindOrCreate(int itemId);
    // Adds to a holding, marks the record changed and notifies the item's id as scope.
    void AddItem(int id, int amount);
    bool Contains(int itemId) const { return items.count(itemId) > 0; }
};
