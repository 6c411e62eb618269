#pragma once
#include "engine/core/Fields.h"

class ItemConfig;

// One holding of the player: an item id and an amount that never goes below 0.
class Item {
public:
    int id = 0;
    double amount = 0.0;

    Item() = default;
    explicit Item(const ItemConfig& item);

    void Reflect(eng::Fields& f) {
        f("id", id);
        f("amount", amount);
    }

    int Id() const { return id; }
    double Amount() const { return amount; }
    // The configuration with this id, or null.
    ItemConfig* Config() const;
    void AddAmount(double value);
};
