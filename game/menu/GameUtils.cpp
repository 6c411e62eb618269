#include "game/menu/GameUtils.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"
#include "game/menu/ShopDatabinding.h"

namespace {
// A field of the catalogue entry at position `id` of a kind; 0 outside the catalogue.
template <class Read>
int FromConfig(int id, TabType type, Read read) {
    GameConfig* cfg = GameConfig::Ins();
    if (!cfg) return 0;
    const auto at = [&](const auto& list) {
        return id >= 0 && id < static_cast<int>(list.size()) ? read(list[static_cast<size_t>(id)]) : 0;
    };
    switch (type) {
        case TabType::SkinItems: return at(cfg->skinShopItemConfigs);
        case TabType::AnimationItems: return at(cfg->animationShopItemConfigs);
        case TabType::ModelItems: return at(cfg->modelShopItemConfigs);
        case TabType::VipTrailItems: return at(cfg->trailShopItemConfigs);
    }
    return 0;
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
    GameConfig* cfg = GameConfig::Ins();
    if (!cfg) return 0;
    switch (type) {
        case TabType::SkinItems: return static_cast<int>(cfg->skinShopItemConfigs.size());
        case TabType::AnimationItems: return static_cast<int>(cfg->animationShopItemConfigs.size());
        case TabType::ModelItems: return static_cast<int>(cfg->modelShopItemConfigs.size());
        case TabType::VipTrailItems: return static_cast<int>(cfg->trailShopItemConfigs.size());
    }
    return 0;
}

std::optional<TabType> GameUtils::ParseTabType(const std::string& name) {
    constexpr auto& names = eng::EnumNames<TabType>::names;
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

void GameUtils::SetSelectedPosition(TabType type, int position) {
    UserSaveData* d = UserSaveData::Ins();
    switch (type) {
        case TabType::SkinItems: d->skinIdShop = position; break;
        case TabType::AnimationItems: d->animtionIdShop = position; break;
        case TabType::ModelItems: d->modelIdShop = position; break;
        case TabType::VipTrailItems: d->trailIdShop = position; break;
    }
}
