/*
 * Looks up records of the game's configuration by id and works out the order of maps. The Find
 * methods return pointers into the vectors, so adding or removing records can leave them dangling.
 * Page switches are the one part that grows on reading.
 */
#include "game/config/GameConfig.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

void GameConfig::Reflect(eng::Fields& f) {
    f("cheatEnabled", cheatEnabled);
    f("AdsEnabled", AdsEnabled);
    f("shopAdsReward", shopAdsReward);
    f("characterSpeed", characterSpeed);
    f("gameEndDelay", gameEndDelay);
    f("mainCharacter", mainCharacter);
    f("playerDissapearEffect", playerDissapearEffect);
    f("diamondGetEffect", diamondGetEffect);
    f("punchHitEffect", punchHitEffect);
    f("bombHitEffect", bombHitEffect);
    f("bombAppearEffect", bombAppearEffect);
    f("characterMaterials", characterMaterials);
    f("mapConfigs", mapConfigs);
    f("skinShopItemConfigs", skinShopItemConfigs);
    f("modelShopItemConfigs", modelShopItemConfigs);
    f("animationShopItemConfigs", animationShopItemConfigs);
    f("trailShopItemConfigs", trailShopItemConfigs);
    f("pageElements", pageElements);
}

MapConfig* GameConfig::FindMap(int mapId) { return BaseData::FindById(mapConfigs, mapId); }

int GameConfig::FindMapIndex(const MapConfig* map) const {
    if (!map) return -1;
    // Compares addresses, not ids: a copy of a MapConfig yields -1, only the element itself is
    // found.
    for (size_t i = 0; i < mapConfigs.size(); ++i)
        if (&mapConfigs[i] == map) return static_cast<int>(i);
    return -1;
}

int GameConfig::FindMapIndex(int mapId) { return FindMapIndex(FindMap(mapId)); }

SkinShopItemConfig* GameConfig::FindSkin(int skinId) { return BaseData::FindById(skinShopItemConfigs, skinId); }
ModelShopItemConfig* GameConfig::FindModel(int modelId) { return BaseData::FindById(modelShopItemConfigs, modelId); }
AminationShopItemConfig* GameConfig::FindAnim(int animId) { return BaseData::FindById(animationShopItemConfigs, animId); }
TrailShopItemConfig* GameConfig::FindTrail(int trailId) { return BaseData::FindById(trailShopItemConfigs, trailId); }

bool GameConfig::IsLastMap(int lastMapId) const { return !mapConfigs.empty() && mapConfigs.back().id == lastMapId; }

int GameConfig::FindNextMap(int currentMapId) {
    const int i = FindMapIndex(currentMapId);
    if (i < 0) return currentMapId;
    // With ids 10, 20, 30, asking for 20 gives index 1, then min(2, 2) = 2 and id 30; asking for
    // 30 gives min(3, 2) = 2, so 30 again.
    const int last = static_cast<int>(mapConfigs.size()) - 1;
    return mapConfigs[static_cast<size_t>(std::min(i + 1, last))].id;
}

int GameConfig::GetRandomMap() const {
    std::vector<const MapConfig*> pool;
    for (const auto& m : mapConfigs)
        if (m.useRandom) pool.push_back(&m);
    if (pool.empty()) {
        eng::Debug::LogError("GameConfig: no map is marked useRandom");
        return -1;
    }
    return pool[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pool.size())))]->id;
}

int GameConfig::GetPageShow(const std::string& page, int def) {
    for (const auto& p : pageElements)
        if (p.page == page) return p.show;
    // The default is stored on the first request, so later calls get it whatever def they pass,
    // and SetPageShow then finds an entry to change.
    pageElements.emplace_back(page, def);
    return def;
}

// A page that has no entry yet is ignored; GetPageShow is what creates one.
void GameConfig::SetPageShow(const std::string& page, int show) {
    for (auto& p : pageElements)
        if (p.page == page) {
            p.show = show;
            return;
        }
}
