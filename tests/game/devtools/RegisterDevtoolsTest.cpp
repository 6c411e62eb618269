#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Registry.h"
#include "game/devtools/InputScript.h"
#include "game/devtools/RegisterDevtools.h"

namespace {

// The language's own verbs and values and the game's are found in one table, the same way; a
// verb in neither is still an unknown command, and a game verb's bad words name their line.
TEST(RegisterDevtools, EveryVerbAndValueComesFromTheOneTable) {
    eng::Registry registry;
    RegisterDevtools(registry);
    const InputScript s = InputScript::Parse(
        "wait 2\n"
        "seek hazard\n"
        "let gold = balance Gold\n"
        "expect saved UserSaveData mapId = $gold\n"
        "wait until open LuckySpin timeout 1s\n"
        "expect active Mainmenu/Container\n"
        "quit 0\n");
    EXPECT_EQ(s.size(), 7u);

    const std::pair<const char*, const char*> bad[] = {
        {"wait 1\nfly\n", "script:2: unknown command fly"},
        {"seek hazard\nseek fast\n", "script:2: seek wants hazard or off"},
        {"wait 1\nexpect weather = 1\n", "script:2: unknown check weather"},
        {"wait 1\nlet x = prize size\n", "script:2: prize wants name, amount or gold"},
    };
    for (const auto& [script, message] : bad) {
        try {
            InputScript::Parse(script);
            ADD_FAILURE() << "accepted: " << script;
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }

    EXPECT_NE(eng::Registry::FindComponent("HazardSeeker"), nullptr);
    const auto& backends = eng::Registry::Backends();
    EXPECT_TRUE(std::any_of(backends.begin(), backends.end(), [](const auto& b) { return b.name == "script"; }));
}

}  // namespace
