#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "tests/saves/GameProcess.h"
#include "tests/saves/Relaunch.h"

namespace fs = std::filesystem;

namespace {

const fs::path kHere = OD_SAVES_DIR;

// A scratch folder per test, removed afterwards.
struct Scratch {
    fs::path path;
    Scratch() {
        std::string tmpl = (fs::temp_directory_path() / "od-kill-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~Scratch() { fs::remove_all(path); }
    fs::path Seed(const std::string& name, const fs::path& from) const {
        const fs::path to = path / name;
        fs::create_directories(to);
        fs::copy(from, to, fs::copy_options::recursive);
        return to;
    }
};

std::string Describe(const Holdings& h) {
    std::string s = "wealth " + std::to_string(h.wealth) + ", owned";
    for (const auto& [tab, id] : h.owned) s += " " + std::to_string(tab) + ":" + std::to_string(id);
    for (const auto& p : h.problems) s += "\n  " + p;
    return s;
}

bool Includes(const Holdings& later, const Holdings& earlier) {
    return std::includes(later.owned.begin(), later.owned.end(), earlier.owned.begin(), earlier.owned.end());
}

}  // namespace

// The session buys, spins, claims, goes to the background and is paid a bonus run. A kill leaves
// on disk exactly what is there at that instant, so the game copies its data folder before every
// write, rename and removal of a file (OD_SNAPSHOT_WRITES): one copy per kill point. Each copy is
// then started as the next launch would start it: every file must load, and what the player has
// (diamonds, the prices of what is owned, prizes not yet paid) may only grow from one kill point
// to the next, nothing owned ever lost. Two kill points inside commits are then killed for real
// and the real game started on what they left.
TEST(KillPoints, AKillAtAnyWriteNeverCostsThePlayer) {
    Scratch scratch;
    const auto started = std::chrono::steady_clock::now();
    const fs::path snapshots = scratch.path / "snapshots";
    const fs::path data = scratch.Seed("session", kHere / "data/Session");
    const Holdings before = Relaunch(scratch.Seed("before", kHere / "data/Session"));
    ASSERT_TRUE(before.problems.empty()) << Describe(before);

    const GameRun session = RunGame(Launch(data, kHere / "scripts/Session.txt", {{"OD_SNAPSHOT_WRITES", snapshots.string()}}));
    ASSERT_TRUE(session.Exited(0)) << Tail(session.output);
    long points = 0;
    for (const auto& e : fs::directory_iterator(snapshots)) points = std::max(points, std::stol(e.path().filename()));
    ASSERT_GT(points, 20) << "the session writes the records many times";

    Holdings last = before;
    std::vector<long> inCommits;  // kill points with a journal on disk: inside a commit
    for (long k = 1; k <= points; ++k) {
        const fs::path at = snapshots / std::to_string(k);
        if (fs::exists(at / LocalData::kJournal)) inCommits.push_back(k);
        const Holdings h = Relaunch(at);
        EXPECT_TRUE(h.problems.empty()) << "kill point " << k << ": " << Describe(h);
        EXPECT_GE(h.wealth, last.wealth) << "kill point " << k << ": " << Describe(h) << "\nbefore it: " << Describe(last);
        EXPECT_TRUE(Includes(h, last)) << "kill point " << k << ": " << Describe(h) << "\nbefore it: " << Describe(last);
        last = h;
    }
    const Holdings after = Relaunch(data);
    EXPECT_TRUE(after.problems.empty()) << Describe(after);
    EXPECT_GE(after.wealth, last.wealth);
    EXPECT_TRUE(Includes(after, last));
    EXPECT_TRUE(after.owned.count({0, 1})) << "the session bought the second skin";
    EXPECT_GT(after.wealth, before.wealth) << "the spin and the claim paid";
    ASSERT_GE(inCommits.size(), 4u) << "purchase, spin, claim and payout each commit several records";

    // Real kills: the first and the last kill point inside a commit. The game is killed there,
    // started again, and must complete the cut-short save.
    for (long k : {inCommits.front(), inCommits.back()}) {
        SCOPED_TRACE("killed at write " + std::to_string(k));
        const fs::path killed = scratch.Seed("killed-" + std::to_string(k), kHere / "data/Session");
        const GameRun run = RunGame(Launch(killed, kHere / "scripts/Session.txt", {{"OD_KILL_AT_WRITE", std::to_string(k)}}));
        ASSERT_EQ(run.signal, SIGKILL) << Tail(run.output);
        ASSERT_TRUE(fs::exists(killed / LocalData::kJournal));
        const GameRun relaunch = RunGame(Launch(killed, kHere / "scripts/Relaunch.txt"));
        EXPECT_TRUE(relaunch.Exited(0)) << Tail(relaunch.output);
        EXPECT_NE(relaunch.output.find("completed a save that was cut short"), std::string::npos);
        const Holdings h = Relaunch(killed);
        const Holdings snapshot = Relaunch(snapshots / std::to_string(k));
        EXPECT_TRUE(h.problems.empty()) << Describe(h);
        EXPECT_EQ(h.wealth, snapshot.wealth) << "the copy is what a kill leaves";
        EXPECT_EQ(h.owned, snapshot.owned);
    }
    std::printf("kill points: %ld, %zu of them inside commits; %.1f s\n", points, inCommits.size(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}
