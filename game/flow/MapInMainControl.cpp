/*
 * Puts a copy of the saved map under a parent transform, with its DIAMONDS child switched on or
 * off by the saved bonus flag. CheckCurrentMap clears the old copy and then calls CreateMap, which
 * on its own would add a second map beside the first. With no parent, save, configuration,
 * matching map or prefab, nothing is created.
 */
#include "game/flow/MapInMainControl.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"

void MapInMainControl::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("mapLocation", mapLocation);
    f("showOnStart", showOnStart);
}

void MapInMainControl::RegisterMethods(eng::MethodTable& t) {
    Behaviour::RegisterMethods(t);
    t.Add("CreateMap", &MapInMainControl::CreateMap);
    t.Add("CheckCurrentMap", &MapInMainControl::CheckCurrentMap);
}

void MapInMainControl::Start() {
    if (showOnStart) CheckCurrentMap();
}

void MapInMainControl::CreateMap() {
    eng::Transform* location = mapLocation.get();
    const UserSaveData* save = UserSaveData::Ins();
    GameConfig* config = GameConfig::Ins();  // none when the configuration failed to load
    const MapConfig* map = config && save ? config->FindMap(save->mapId) : nullptr;
    if (!location || !map) return;
    const auto* prefab = eng::Resources::Load<eng::GameObject>(map->mapPrefab);
    if (!prefab) return;
    eng::GameObject* shown = eng::Instantiate(prefab, eng::Vector3::zero(), eng::Quaternion::identity(), location);
    if (eng::Transform* diamonds = shown->transform()->Find("DIAMONDS"))
        diamonds->gameObject()->SetActive(save->bonusMode);
}

void MapInMainControl::CheckCurrentMap() {
    // Just the first child goes, so the parent should hold nothing but the map shown here.
    if (eng::Transform* location = mapLocation.get(); location && location->childCount() > 0)
        eng::Object::Destroy(location->GetChild(0)->gameObject());
    CreateMap();
}
