/*
 * Builds a character's look from the shop configuration: the two ids are resolved to a skin
 * picture and model templates, then the material is loaded from the first path listed for
 * characters.
 */
#include "game/characters/CharacterData.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "game/config/GameConfig.h"

CharacterData::CharacterData(std::string name, int modelId, int skinId, int, int) {
    userName = std::move(name);
    GameConfig* config = GameConfig::Ins();
    // An id that isn't found leaves its paths empty; no error is raised here.
    if (const SkinShopItemConfig* s = config->FindSkin(skinId)) skin = s->skin.path;
    if (const ModelShopItemConfig* m = config->FindModel(modelId)) {
        modelPrefab = m->model;
        modelUIPrefab = m->modelUI;
    }
    material = LoadMaterial(config->characterMaterials.empty() ? std::string() : config->characterMaterials[0]);
}

eng::Material CharacterData::LoadMaterial(const std::string& path) {
    eng::Material m;
    if (path.empty()) return m;
    try {
        const nlohmann::json j = eng::Resources::ReadJson(path);
        eng::ReadContext ctx{path};
        eng::Fields f = eng::Fields::Reader(j, ctx, "");
        m.Reflect(f);
    } catch (const std::exception& e) {
        // A failed load is logged, not passed on; the caller gets the material with whatever was
        // set before the exception.
        eng::Debug::LogError(std::string("Character material: ") + e.what());
    }
    return m;
}
