/*
 * Translates a shop kind plus a catalogue position into a price, an item id or a saved selection.
 * Catalogue reads go through FromConfig and WithCatalogue, which pick the list and guard the
 * position, so the public getters just name the field they want. Selections bypass the
 * configuration and live in UserSaveData, one field per kind.
 */
#include "game/menu/GameUtils.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"
#include "game/menu/ShopDatabinding.h"

namespace {
// `use` applied to the catalogue of a kind; 0 without a configuration.
template <class Use>
int WithCatalogue(TabType type, Use use) {
    GameConfig* cfg = GameConfig::Ins();
    if (!cfg) return 0;
    // The lists need not share an entry type, so `use` is a generic callable that is instantiated
    // per list.
    switch (type) {
        case TabType::SkinItems: return use(cfg->skinShopItemConfigs);
        case TabType::AnimationItems: return use(cfg->animationShopItemConfigs);
        case TabType::ModelItems: return use(cfg->modelShopItemConfigs);
        case TabType::VipTrailItems: return use(cfg->trailShopItemConfigs);
    }
    return 0;
}

// A field of the catalogue entry at position `id` of a kind; 0 outside the catalogue.
template <class Read>
int FromConfig(int id, TabType type, Read read) {
    return WithCatalogue(type, [&](const auto& list) {
        // With five entries, positions 0 to 4 are read while -1 and 5 give 0. The sign test comes
        // first, so the cast to size_t never sees a negative value.
        return id >= 0 && id < static_cast<int>(list.size()) ? read(list[static_cast<size_t>(id)]) : 0;
    });
}
}  // namespace

ShopDatabinding* GameUtils::GetAnimatorFormModel(const eng::Transform* parentModel) {
    return parentModel ? parentModel->gameObject()->GetComponent<ShopDatabinding>() : nullptr;
}

int GameUtils::GetPriceFromConfig(int id, TabType type) {
    return FromConfig(id, type, [](const auto& entry) { return entry.price; });
}

int GameUtils::GetItemIdFromConfig(int id, TabType type) {
    return FromConfig(id, type, [](const auto& entry) { return entry.itemId; });
}

int GameUtils::CatalogueSize(TabType type) {
    return WithCatalogue(type, [](const auto& list) { return static_cast<int>(list.size()); });
}

std::optional<TabType> GameUtils::ParseTabType(const std::string& name) {
    constexpr auto& names = eng::EnumNames<TabType>::names;
    // The index of the matching name becomes the enum value, so the names must stand in enumerator
    // order, counted from 0.
    for (size_t i = 0; i < std::size(names); ++i)
        if (name == names[i]) return static_cast<TabType>(i);
    return std::nullopt;
}

int GameUtils::SelectedPosition(TabType type) {
    UserSaveData* d = UserSaveData::Ins();
    switch (type) {
        case TabType::SkinItems: return d->skinIdShop;
        case TabType::AnimationItems: return d->animtionIdShop;
        case TabType::ModelItems: return d->modelIdShop;
        case TabType::VipTrailItems: return d->trailIdShop;
    }
    return 0;
}

// Stores the position as given, without checking range or ownership; callers decide whether the
// item may be selected.
void GameUtils::SetSelectedPosition(TabType type, int position) {
    UserSaveData* d = UserSaveData::Ins();
    switch (type) {
        case TabType::SkinItems: d->skinIdShop = position; break;
        case TabType::AnimationItems: d->animtionIdShop = position; break;
        case TabType::ModelItems: d->modelIdShop = position; break;
        case TabType::VipTrailItems: d->trailIdShop = position; break;
    }
}
