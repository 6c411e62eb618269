/*
 * Makes the boot components known to the registry by name, from the boot object and its steps to
 * the loading view and the scene loaders.
 */
#include "game/boot/RegisterGameBoot.h"

#include "engine/core/Registry.h"
#include "game/boot/BootLoader.h"
#include "game/boot/InitAds.h"
#include "game/boot/InitSaveData.h"
#include "game/boot/InitTracking.h"
#include "game/boot/LoadScenceManager.h"
#include "game/boot/LoadingView.h"
#include "game/boot/SceneLoader.h"

// LoadingStep is absent because it is abstract; only its concrete steps can be created.
void RegisterGameBoot(eng::Registry& registry) {
    registry.Component<BootLoader>("BootLoader");
    registry.Component<InitAds>("InitAds");
    registry.Component<InitSaveData>("InitSaveData");
    registry.Component<InitTracking>("InitTracking");
    registry.Component<LoadScenceManager>("LoadScenceManager");
    registry.Component<LoadingView>("LoadingView");
    registry.Component<SceneLoader>("SceneLoader");
}
