/*
 * Asks GameBroker to build the saved map when the scene starts, unless the same scene holds a
 * MapTestLoader that is on.
 */
#include "game/flow/FirstMapLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/flow/GameBroker.h"
#include "game/flow/MapTestLoader.h"

void FirstMapLoader::Start() {
    for (eng::GameObject* r : gameObject()->scene()->GetRootGameObjects())
        for (auto* test : r->GetComponentsInChildren<MapTestLoader>())
            if (test->IsOn()) return;
    // Even with no delay the build comes a frame later.
    GameBroker::Ins()->LoadMap(0.0f);
}
