/*
 * Clears the singleton slots of the managers that a booted game creates, so the next boot in the
 * same process can register its own. MainSceneFixture runs it before and after a test, in both
 * cases after the base fixture's step, and then resets the further managers that its scenes use.
 */
#pragma once
#include "framework/audio/HapticManager.h"
#include "framework/audio/MusicController.h"
#include "framework/foundation/PoolSystem.h"
#include "framework/services/FirebaseManager.h"
#include "framework/services/PushNotificationManager.h"
#include "framework/services/TrackingManager.h"
#include "framework/userdata/LocalData.h"
#include "framework/views/DialogManager.h"
#include "framework/views/ViewManager.h"
#include "game/boot/LoadScenceManager.h"
#include "game/flow/GameBroker.h"
#include "game/map/EffectsControl.h"

// Managers left behind by an earlier test are gone; their accessors open again.
inline void ResetManagers() {
    GameBroker::ResetSingleton();
    ViewManager::ResetSingleton();
    DialogManager::ResetSingleton();
    TrackingManager::ResetSingleton();
    FirebaseManager::ResetSingleton();
    PushNotificationManager::ResetSingleton();
    MusicController::ResetSingleton();
    HapticManager::ResetSingleton();
    EffectsControl::ResetSingleton();
    PoolSystem::ResetSingleton();
    LocalData::ResetSingleton();
    LoadScenceManager::ResetSingleton();
}
