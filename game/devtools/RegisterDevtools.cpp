#include "game/devtools/RegisterDevtools.h"

#include "engine/core/Registry.h"
#include "game/devtools/HazardSeeker.h"
#include "game/devtools/InputScript.h"
#include "game/devtools/ScriptCommands.h"

void RegisterDevtools(eng::Registry& registry) {
    // Registered after the engine's backends; its Order() still runs it right after Input's.
    registry.Backend("script", &InputScript::CreateBackend);
    registry.Component<HazardSeeker>("HazardSeeker");
    InputScript::AddBuiltins();
    ScriptCommands::Register();
}
