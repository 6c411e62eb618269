#include "game/menu/GameUtils.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"
#include "game/menu/ShopDatabinding.h"

namespace {
template <class List>
int PriceAt(const List& list, int id) {
    return id >= 0 && id < static_cast<int>(list.size()) ? list[static_cast<size_t>(id)].price : 0;
}
}  // namespace

ShopDatabinding* GameUtils::GetAnimatorFormModel(const eng::Transform* parentModel) {
    return parentModel ? parentModel->gameObject()->GetComponent<ShopDatabinding>() : nullptr;
}

int GameUtils::GetPriceFromConfig(int id, TabType type) {
    GameConfig* cfg = GameConfig::Ins();
    if (!cfg) return 0;
    switch (type) {
        case TabType::SkinItems: return PriceAt(cfg->skinShopItemConfigs, id);
        case TabType::AnimationItems: return PriceAt(cfg->animationShopItemConfigs, id);
        case TabType::ModelItems: return PriceAt(cfg->modelShopItemConfigs, id);
        case TabType::VipTrailItems: return PriceAt(cfg->trailShopItemConfigs, id);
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
