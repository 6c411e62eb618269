/*
 * Fetches both singletons, the configuration before the currency, and reports the step done within
 * the same call.
 */
#include "game/boot/InitSaveData.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/userdata/UserCurrency.h"
#include "game/flow/GameConfig.h"

REGISTER_COMPONENT(InitSaveData)

void InitSaveData::DoLoad(std::function<void()> onDone) {
    GameConfig::Ins();
    UserCurrency::Ins();
    if (onDone) onDone();
}
