#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/foundation/IObserver.h"
#include "framework/userdata/Item.h"

// Lists the player's holdings in authoring order; rebuilds when their number changes, rows
// refresh themselves.
class UIInventory : public eng::Behaviour, public IObserver {
public:
    eng::Ref<eng::GameObject> itemPrefab;
    std::vector<Item> items;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(eng::Fields& f) override;
    void OnNotify(IObservable* data, const std::vector<std::string>& scopes) override;
};
