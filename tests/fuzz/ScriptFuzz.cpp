// Input scripts as anyone could write them: a bad line is refused with its number, a good
// script runs a few frames of its steps without the game behind it.
#include "engine/core/GlobalState.h"
#include "engine/core/SceneManager.h"
#include "game/devtools/InputScript.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InputScript::trace = false;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::GlobalState::ResetAll();
    fuzz::UseDataDir();
    InputScript::AddBuiltins();
    eng::SceneManager::CreateScene("Fuzz");
    try {
        InputScript script = InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size));
        for (int frame = 0; frame < 8 && !script.finished() && !script.failed(); ++frame) script.Update();
    } catch (const ScriptError&) {
    }
    eng::GlobalState::ResetAll();  // nothing of this run outlives it
    return 0;
}
