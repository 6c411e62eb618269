#pragma once
#include <string>
#include <vector>

#include "framework/foundation/SingletonScriptObject.h"
#include "game/config/AminationShopItemConfig.h"
#include "game/config/MapConfig.h"
#include "game/config/ModelShopItemConfig.h"
#include "game/config/PageShow.h"
#include "game/config/SkinShopItemConfig.h"
#include "game/config/TrailShopItemConfig.h"

// The game's configuration: maps in play order, the four shop catalogues, the player
// character and effect templates (prefab paths) and tuning values.
class GameConfig : public SingletonScriptObject<GameConfig> {
public:
    static const char* ClassName() { return "GameConfig"; }

    bool cheatEnabled = false;
    bool AdsEnabled = true;
    int shopAdsReward = 10;
    float characterSpeed = 4.0f;
    float gameEndDelay = 3.0f;
    std::string mainCharacter;
    std::string playerDissapearEffect;
    std::string diamondGetEffect;
    std::string punchHitEffect;
    std::string bombHitEffect;
    std::string bombAppearEffect;
    std::vector<std::string> characterMaterials = std::vector<std::string>(4);
    std::vector<MapConfig> mapConfigs;
    std::vector<SkinShopItemConfig> skinShopItemConfigs;
    std::vector<ModelShopItemConfig> modelShopItemConfigs;
    std::vector<AminationShopItemConfig> animationShopItemConfigs;
    std::vector<TrailShopItemConfig> trailShopItemConfigs;
    std::vector<PageShow> pageElements;

    void Reflect(eng::Fields& f) override;

    MapConfig* FindMap(int mapId);
    int FindMapIndex(const MapConfig* map) const;
    int FindMapIndex(int mapId);
    SkinShopItemConfig* FindSkin(int skinId);
    ModelShopItemConfig* FindModel(int modelId);
    AminationShopItemConfig* FindAnim(int animId);
    TrailShopItemConfig* FindTrail(int trailId);
    bool IsLastMap(int lastMapId) const;
    // The map after this one; the last map's successor is itself, an unknown id comes back unchanged.
    int FindNextMap(int currentMapId);
    // A uniform pick among the maps marked useRandom; -1 (and an error line) when none is.
    int GetRandomMap() const;
    int GetPageShow(const std::string& page, int def);
    void SetPageShow(const std::string& page, int show);
};
