/*
 * Hands a chosen map id and bonus flag to the broker, then has the map loader build that map after
 * a 0.5 delay. Awake reads the launch options before OnEnable tests the id, so a command-line map
 * can switch this on.
 */
#include "game/flow/MapTestLoader.h"

#include "engine/core/Fields.h"
#include "engine/platform/Application.h"
#include "game/flow/GameBroker.h"
#include "game/flow/MapLoader.h"

void MapTestLoader::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("mapId", mapId);
    f("bonusMode", bonusMode);
}

void MapTestLoader::ReadLaunchOptions() {
    const eng::LaunchOptions& options = eng::Application::options();
    // Without "map", a lone "bonus" option is ignored.
    if (!options.Has("map")) return;
    mapId = options.GetInt("map", mapId);
    bonusMode = options.Has("bonus");
}

void MapTestLoader::Awake() {
    executer = std::make_unique<LateExe::Executer>(this);
    ReadLaunchOptions();
}

void MapTestLoader::OnEnable() {
    if (!IsOn()) return;
    GameBroker* broker = GameBroker::Ins();
    broker->BonusMode = bonusMode;
    broker->CurrentMapId = mapId;
    executer->DelayExecute(0.5f, [] {
        if (auto* loader = GameBroker::Ins()->MapLoader()) loader->LoadMap();
    });
}
