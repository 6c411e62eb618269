#pragma once
#include <map>
#include <vector>

#include "framework/features/ItemConfig.h"
#include "framework/foundation/SingletonScriptObject.h"

// The configured items, in authoring order, with an index by kind.
class ItemSetting : public SingletonScriptObject<ItemSetting> {
public:
    static const char* ClassName() { return "ItemSetting"; }

    std::vector<ItemConfig> items;

    void Reflect(eng::Fields& f) override { f("items", items); }
    // Every price must name a configured currency.
    void OnLoaded() override;
    // Builds the index by kind.
    void Init() override;
    // The index's own list for the kind (created empty when missing).
    std::vector<ItemConfig*>& FindAll(ItemType type);
    ItemConfig* Find(int itemId);

private:
    std::map<ItemType, std::vector<ItemConfig*>> map;
};
