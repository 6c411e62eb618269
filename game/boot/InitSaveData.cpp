#include "game/boot/InitSaveData.h"

#include "framework/userdata/UserCurrency.h"
#include "game/config/GameConfig.h"

void InitSaveData::DoLoad(std::function<void()> onDone) {
    GameConfig::Ins();
    UserCurrency::Ins();
    if (onDone) onDone();
}
