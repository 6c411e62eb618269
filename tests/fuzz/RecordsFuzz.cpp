// Stored user-data records as a damaged disk, an older build or a hostile hand leaves them:
// the first byte picks the record, the rest is its file. Loading keeps or refuses it, the
// record reconciles with the configuration, and writing it back must work either way.
#include "engine/core/GlobalState.h"
#include "engine/core/SceneManager.h"
#include "framework/userdata/BasicUserData.h"
#include "framework/userdata/LocalData.h"
#include "framework/userdata/UserAchievement.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/userdata/UserInventory.h"
#include "framework/userdata/UserTimer.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

template <class T>
void Load(const uint8_t* data, size_t size) {
    fuzz::WriteFile(fuzz::DataDir() / T::kIdentifier, data, size);
    if (T* record = LocalData::Get<T>()) LocalData::Save(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    eng::GlobalState::ResetAll();
    fuzz::UseDataDir();
    eng::SceneManager::CreateScene("Fuzz");
    switch (data[0] % 5) {
        case 0: Load<UserCurrency>(data + 1, size - 1); break;
        case 1: Load<UserTimer>(data + 1, size - 1); break;
        case 2: Load<UserInventory>(data + 1, size - 1); break;
        case 3: Load<UserAchievement>(data + 1, size - 1); break;
        default: Load<BasicUserData>(data + 1, size - 1); break;
    }
    eng::GlobalState::ResetAll();  // nothing of this run outlives it
    return 0;
}
