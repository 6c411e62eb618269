// The preferences file as anything could leave it: reading it keeps the well-typed entries,
// and the store stays usable for reads, writes and a save.
#include "engine/core/GlobalState.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::GlobalState::ResetAll();
    fuzz::UseDataDir();
    fuzz::WriteFile(eng::PlayerPrefs::FilePath(), data, size);
    eng::PlayerPrefs::Reload();
    for (const char* key : {"ALLOW_NOTIFICATION", "force_update", "latest_version", "sound", "a"}) {
        (void)eng::PlayerPrefs::HasKey(key);
        (void)eng::PlayerPrefs::GetInt(key, 1);
        (void)eng::PlayerPrefs::GetFloat(key, 0.5f);
        (void)eng::PlayerPrefs::GetString(key, "x");
    }
    eng::PlayerPrefs::SetInt("fuzz", static_cast<int>(size));
    eng::PlayerPrefs::SetString("fuzz_text", std::string(reinterpret_cast<const char*>(data), size > 64 ? 64 : size));
    eng::PlayerPrefs::Save();
    return 0;
}
