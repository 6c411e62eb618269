/*
 * Hooks the platform layer into the engine: two named backends go into the given registry, and the
 * functions that reset the layer's static state are enrolled with GlobalState, each under a name
 * and a group.
 */
#include "engine/platform/RegisterPlatform.h"

#include "engine/core/GlobalState.h"
#include "engine/core/Registry.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceIdentity.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/PageEvents.h"
#include "engine/platform/PageStorage.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/SaveGame.h"

namespace eng {

void RegisterPlatform(Registry& registry) {
    registry.Backend("main-thread", &MainThread::CreateBackend);
    registry.Backend("page", &PageEvents::CreateBackend);
    GlobalState::Enrol("MainThread", &MainThread::Reset, GlobalState::Engine);
    GlobalState::Enrol("DeviceIdentity", &DeviceIdentity::Reset, GlobalState::Engine);
    GlobalState::Enrol("PageStorage", &PageStorage::Reset, GlobalState::Engine);
    GlobalState::Enrol("SaveGame", &SaveGame::Reset, GlobalState::Engine);
    // There is no Reset to enrol for this class; dropping the override clears the only state it
    // keeps between calls.
    GlobalState::Enrol("Reachability", [] { Reachability::SetOverride(std::nullopt); }, GlobalState::Engine);
    GlobalState::Enrol("Application", &Application::Reset, GlobalState::Application);
}

}  // namespace eng
