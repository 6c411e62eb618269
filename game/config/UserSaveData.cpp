/*
 * Fills, checks and changes the saved progress record. Selections and owned lists hold catalogue
 * positions, while skinId and its siblings hold the record ids found there; ConvertID derives the
 * ids from the positions, so it has to run again after a selection changes. OnInit sets up a new
 * record, and OnLoad repairs a stored one first and converts afterwards.
 */
#include "game/config/UserSaveData.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "framework/userdata/LocalData.h"
#include "game/config/GameConfig.h"

UserSaveData* UserSaveData::Ins() { return LocalData::Get<UserSaveData>(); }

void UserSaveData::Reflect(eng::Fields& f) {
    f("mapId", mapId);
    f("bonusMode", bonusMode);
    f("reachLastMap", reachLastMap);
    f("lastMapId", lastMapId);
    f("totalMapPlayed", totalMapPlayed);
    f("totalRoundPlayed", totalRoundPlayed);
    f("skinIdShop", skinIdShop);
    f("animtionIdShop", animtionIdShop);
    f("modelIdShop", modelIdShop);
    f("trailIdShop", trailIdShop);
    f("skinId", skinId);
    f("animtionId", animtionId);
    f("modelId", modelId);
    f("trailId", trailId);
    f("skinOwn", skinOwn);
    f("animationOwn", animationOwn);
    f("modelOwn", modelOwn);
    f("trailOwn", trailOwn);
}

void UserSaveData::OnInit() {
    GameConfig* config = GameConfig::Ins();
    // Without a configuration or maps, mapId keeps the value it had.
    if (config && !config->mapConfigs.empty()) mapId = config->mapConfigs.front().id;
    skinOwn = {0};
    animationOwn = {0};
    modelOwn = {0};
    trailOwn = {0};
    ConvertID();
}

std::vector<int>* UserSaveData::OwnList(TabType type) {
    switch (type) {
        case TabType::SkinItems: return &skinOwn;
        case TabType::AnimationItems: return &animationOwn;
        case TabType::ModelItems: return &modelOwn;
        case TabType::VipTrailItems: return &trailOwn;
    }
    return nullptr;
}

bool UserSaveData::IsItemOwned(int index, TabType type) const {
    // The cast only lets a const method share OwnList; the result is held as a pointer to const,
    // so the list isn't changed here.
    const std::vector<int>* own = const_cast<UserSaveData*>(this)->OwnList(type);
    return own && std::find(own->begin(), own->end(), index) != own->end();
}

void UserSaveData::UnlockItem(int index, TabType type) {
    if (std::vector<int>* own = OwnList(type)) own->push_back(index);
    // Saves even when the type matched no list.
    Save();
}

namespace {
// The id of the record at a position; a position outside the catalogue is a content error.
template <class T>
int IdAt(const std::vector<T>& list, int position, const char* what) {
    if (position >= 0 && position < static_cast<int>(list.size())) return list[static_cast<size_t>(position)].id;
    eng::Debug::LogError("UserSaveData: " + std::string(what) + " position " + std::to_string(position) +
                         " is outside the catalogue");
    return 0;
}
}  // namespace

void UserSaveData::OnLoad() {
    GameConfig* config = GameConfig::Ins();
    if (!config) return;
    // With three skins, a stored position 7 is logged and becomes 0, so skinId ends up as the
    // first skin's id. This must come before ConvertID, which would otherwise log an error and set
    // the id to 0. An empty catalogue fails both tests: the position becomes 0 and the id is 0.
    auto check = [](int& position, size_t size, const char* what) {
        if (position >= 0 && position < static_cast<int>(size)) return;
        eng::Debug::LogWarning("UserSaveData: the selected " + std::string(what) + " position " +
                               std::to_string(position) + " is outside the catalogue; using 0");
        position = 0;
    };
    check(skinIdShop, config->skinShopItemConfigs.size(), "skin");
    check(animtionIdShop, config->animationShopItemConfigs.size(), "animation");
    check(modelIdShop, config->modelShopItemConfigs.size(), "model");
    check(trailIdShop, config->trailShopItemConfigs.size(), "trail");
    ConvertID();
}

void UserSaveData::ConvertID() {
    GameConfig* config = GameConfig::Ins();
    // Without a configuration the ids stay as they are.
    if (!config) return;
    skinId = IdAt(config->skinShopItemConfigs, skinIdShop, "skin");
    animtionId = IdAt(config->animationShopItemConfigs, animtionIdShop, "animation");
    modelId = IdAt(config->modelShopItemConfigs, modelIdShop, "model");
    trailId = IdAt(config->trailShopItemConfigs, trailIdShop, "trail");
}

void UserSaveData::ResetData() {
    GameConfig* config = GameConfig::Ins();
    if (config && !config->mapConfigs.empty()) mapId = config->mapConfigs.front().id;
    skinIdShop = animtionIdShop = modelIdShop = 0;
    skinId = animtionId = modelId = 0;
    skinOwn.clear();
    animationOwn.clear();
    modelOwn.clear();
    trailOwn.clear();
}
