#pragma once
#include <optional>
#include <string>

#include "game/config/TabType.h"

namespace eng {
class Transform;
}
class ShopDatabinding;

// Small look-ups shared by the shop and its preview stage.
class GameUtils {
public:
    // The ShopDatabinding on the model's root object, or null.
    static ShopDatabinding* GetAnimatorFormModel(const eng::Transform* parentModel);
    // The price of the catalogue entry at position `id` (not the entry whose id field matches).
    static int GetPriceFromConfig(int id, TabType type);
    // The inventory item id of the catalogue entry at position `id`; 0 when it has none.
    static int GetItemIdFromConfig(int id, TabType type);
    // The number of entries in a kind's catalogue.
    static int CatalogueSize(TabType type);
    // A tab's kind from its object name ("SkinItems" ...); empty for any other name.
    static std::optional<TabType> ParseTabType(const std::string& name);
    // The saved selection (catalogue position) of a kind.
    static int SelectedPosition(TabType type);
    static void SetSelectedPosition(TabType type, int position);
};
