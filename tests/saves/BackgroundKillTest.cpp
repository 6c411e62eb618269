#include <gtest/gtest.h>

#include <filesystem>

#include "tests/saves/GameProcess.h"

namespace fs = std::filesystem;

// A game in the background is usually ended by being killed, never by a quit. The free turn
// taken before that must stay taken: the next launch shows the countdown, not the free marker.
TEST(BackgroundKill, AFreeSpinTakenStaysTakenAfterAKillInTheBackground) {
    const fs::path here = OD_SAVES_DIR;
    std::string tmpl = (fs::temp_directory_path() / "od-bgkill-XXXXXX").string();
    const fs::path data = ::mkdtemp(tmpl.data());
    GameLaunch first = Launch(data, here / "scripts/SpinThenBackground.txt");
    first.killWhen = [](const std::string& out) { return out.find("script: in the background") != std::string::npos; };
    const GameRun killed = RunGame(first);
    ASSERT_EQ(killed.signal, SIGKILL) << Tail(killed.output);
    const GameRun next = RunGame(Launch(data, here / "scripts/CountdownAfterKill.txt"));
    EXPECT_TRUE(next.Exited(0)) << Tail(next.output);
    fs::remove_all(data);
}
