#include "game/boot/InitSaveData.h"

#include "engine/platform/SaveGame.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/views/NoticeDialog.h"
#include "game/config/GameConfig.h"

void InitSaveData::DoLoad(std::function<void()> onDone) {
    GameConfig::Ins();
    UserCurrency::Ins();
    // A saved file that is there but can't be read is left alone, so nothing is saved over it:
    // the player hears it once instead of finding their progress gone later.
    if (eng::SaveGame::ProgressCannotBeSaved())
        NoticeDialog::Notify("Your progress can't be saved: a saved file can't be read.");
    if (onDone) onDone();
}
