/*
 * Checks how game records are stored, one file per identifier in the data folder, and above all
 * what happens when a file is damaged, is not a regular file, cannot be read, or is being written
 * when the process dies. Most tests plant or save a file, call SaveGame, and then look at the
 * folder directly, so the state on disk is judged apart from what Load reports. A file that does
 * not parse is moved to a ".corrupt-" name and the record starts afresh, whereas an unreadable one
 * stays in place and blocks saving of that record.
 */
#include "engine/platform/SaveGame.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DeviceIdentity.h"
#include "tests/engine/platform/TempDataDir.h"
#include "tests/engine/platform/Unreadable.h"

using eng::SaveGame;
using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparison. A link is followed, and a file that cannot be
// opened gives an empty string, just as an empty file does.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes straight to the path, without the temporary file and rename, so a test can plant any
// bytes it likes.
void WriteRaw(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Collects error messages while it lives. The sink holds a pointer to this object, so the
// destructor must remove it before the object goes away; messages of other levels are dropped.
struct LogCapture {
    std::vector<std::string> errors;
    LogCapture() {
        eng::Debug::SetSink([this](eng::LogType t, const std::string& m) {
            if (t == eng::LogType::Error) errors.push_back(m);
        });
    }
    ~LogCapture() { eng::Debug::SetSink(nullptr); }
};

}  // namespace

TEST(SaveGame, RecordFileIsNamedByIdentifierAndRoundTripsWideIntegersAndIntKeys) {
    TempDataDir dir;
    Json rec;
    // JSON object keys are text, so integer keys are stored as "57" and "-3".
    rec["items"] = {{"57", {{"id", 57}, {"amount", 2.5}}}, {"-3", {{"id", -3}, {"amount", 0}}}};
    // These integers lie beyond 2^53, where a double no longer holds every integer; the largest
    // int64_t, for one, would be rounded up to 2^63. The round trip must therefore keep them as
    // integers.
    rec["EndTime"] = int64_t{638400000000000000};
    rec["big"] = std::numeric_limits<int64_t>::max();
    rec["small"] = std::numeric_limits<int64_t>::min();
    rec["name"] = "Gold \xE2\x9C\xA8";
    ASSERT_TRUE(SaveGame::Save("UserInventory", rec));

    EXPECT_TRUE(fs::is_regular_file(dir / "UserInventory"));
    EXPECT_EQ(ReadAll(dir / "UserInventory"), rec.dump());  // compact UTF-8 text, no extension
    auto back = SaveGame::Load("UserInventory");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, rec);
    EXPECT_EQ((*back)["big"].get<int64_t>(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ((*back)["EndTime"].get<int64_t>(), int64_t{638400000000000000});
}

TEST(SaveGame, MissingFileYieldsNothingAndLeftoverTemporaryIsIgnored) {
    TempDataDir dir;
    EXPECT_FALSE(SaveGame::Load("UserTimer").has_value());
    // A cut-off temporary file is what a writer leaves when it dies before its rename. Load must
    // not take it for the record, and it also clears it away.
    WriteRaw(eng::AtomicFile::TempPathFor(dir / "UserTimer"), "{\"timers\": [");
    EXPECT_FALSE(SaveGame::Load("UserTimer").has_value());
    EXPECT_FALSE(fs::exists(eng::AtomicFile::TempPathFor(dir / "UserTimer")));
}

// Anything the parser throws on, not only bad syntax: one such file must never break every launch.
TEST(SaveGame, FilesThatDoNotLoadAreKeptAsideWithUtcStampAndTheErrorNamesThem) {
    TempDataDir dir;
    // The time goes into the name of the kept file, so the clock is frozen to make the names
    // predictable and to put all the failures in the same second.
    eng::Clock::Freeze(eng::DateTime::FromParts(2024, 3, 9, 14, 5, 7));
    LogCapture log;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"list\": {\"Gold\": ", "parse error"},
        {"\x01garbage", "parse error"},
        {"{\"list\": {\"Gold\": {\"value\": 1e400}}}", "number overflow"},
        {"{\"userName\": \"\xff\xfe\"}", "invalid string"},
    };
    for (const auto& [bad, reason] : cases) {
        WriteRaw(dir / "UserCurrency", bad);
        EXPECT_FALSE(SaveGame::Load("UserCurrency").has_value()) << reason;
        EXPECT_FALSE(fs::exists(dir / "UserCurrency"));
    }
    eng::Clock::Restore();
    // Failures in the same second keep a file each; nothing is overwritten.
    for (size_t i = 0; i < cases.size(); ++i) {
        // The first file has no number and the later ones count from 2: i = 0 ends in "Z", i = 1
        // in "Z-2", i = 3 in "Z-4".
        const std::string aside = "UserCurrency.corrupt-20240309T140507Z" + (i ? "-" + std::to_string(i + 1) : "");
        EXPECT_EQ(ReadAll(dir / aside), cases[i].first) << aside;
        // Stops the test before the lines below index past the end when an error is missing.
        ASSERT_LT(i, log.errors.size());
        EXPECT_NE(log.errors[i].find((dir / "UserCurrency").string()), std::string::npos);
        EXPECT_NE(log.errors[i].find(cases[i].second), std::string::npos) << log.errors[i];
        EXPECT_NE(log.errors[i].find(aside), std::string::npos);
    }
    EXPECT_EQ(log.errors.size(), cases.size());
}

// A FIFO would block open() for ever, a link would be read and written through: whatever is not
// a regular file is moved aside unread (the link itself, never its target) and the record starts afresh.
TEST(SaveGame, WhatIsNotARegularFileIsMovedAsideUnread) {
    // Each TempDataDir makes itself the game's data folder when constructed, so the outside folder
    // must be declared first and the game's own folder last.
    TempDataDir elsewhere;
    TempDataDir dir;
    WriteRaw(elsewhere / "target", "{\"mapId\": 3}");
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> cases = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"link", [&](const fs::path& p) { fs::create_symlink(elsewhere / "target", p); }},
        {"dangling link", [&](const fs::path& p) { fs::create_symlink(elsewhere / "nothing", p); }},
        {"folder", [](const fs::path& p) {
             fs::create_directory(p);
             WriteRaw(p / "inside", "kept");
         }},
    };
    for (const auto& [what, plant] : cases) {
        SCOPED_TRACE(what);
        // remove_all deletes a link itself and does not follow it, so the target outside survives
        // from case to case.
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        plant(dir / "UserSaveData");
        // symlink_status reports the link, where status would report its target; the comparison
        // below needs the type of the entry as planted.
        const fs::file_type type = fs::symlink_status(dir / "UserSaveData").type();
        LogCapture log;
        EXPECT_FALSE(SaveGame::Load("UserSaveData").has_value());
        fs::path aside;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("UserSaveData.corrupt-", 0) == 0) aside = e.path();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(fs::symlink_status(aside).type(), type) << "moved as it was";
        EXPECT_TRUE(SaveGame::Save("UserSaveData", {{"mapId", 5}}));
        EXPECT_EQ(fs::symlink_status(dir / "UserSaveData").type(), fs::file_type::regular);
        EXPECT_EQ(SaveGame::Load("UserSaveData"), Json({{"mapId", 5}}));
        EXPECT_EQ(ReadAll(elsewhere / "target"), "{\"mapId\": 3}") << "a link's target is never touched";
        // Saving through the dangling link would have created this file.
        EXPECT_FALSE(fs::exists(elsewhere / "nothing"));
    }
}

// A record that exists but cannot be read may hold all the player has: it is left exactly as it
// is, never written over, and the game says once that progress cannot be saved.
TEST(SaveGame, UnreadableFileIsLeftAloneAndNeverWrittenOver) {
    TempDataDir dir;
    // Which records are unwritable, and whether the notice was given, is remembered in static
    // state, so it is cleared before and after the test.
    SaveGame::Reset();
    const std::string stored = "{\"list\":{\"Gold\":{\"value\":5000.0}}}";
    WriteRaw(dir / "UserCurrency", stored);
    // As root the check runs in a child under another user, who needs the folder to be his own to
    // save the other record there.
    unreadable::HandOver(dir.path());
    // The body may run in a forked child, and nothing it changes in memory reaches the parent. The
    // warnings are therefore collected and counted inside it, and only the file is examined
    // afterwards.
    unreadable::Check(dir / "UserCurrency", [&] {
        std::vector<std::string> warnings;
        eng::Debug::SetSink([&](eng::LogType t, const std::string& m) {
            if (t == eng::LogType::Warning) warnings.push_back(m);
        });
        EXPECT_FALSE(SaveGame::ProgressCannotBeSaved());
        EXPECT_FALSE(SaveGame::Load("UserCurrency").has_value());
        EXPECT_TRUE(SaveGame::ProgressCannotBeSaved());
        EXPECT_FALSE(SaveGame::IsWritable("UserCurrency"));
        // The failed Load above marked the record as not writable, so Save refuses instead of
        // replacing the 5000 Gold with an empty list.
        EXPECT_FALSE(SaveGame::Save("UserCurrency", {{"list", Json::object()}}));
        EXPECT_FALSE(SaveGame::Load("UserCurrency").has_value());
        EXPECT_TRUE(SaveGame::Save("UserInventory", {{"items", Json::object()}})) << "other records still save";
        eng::Debug::SetSink(nullptr);
        int notices = 0;
        for (const auto& w : warnings) notices += w.find("Progress cannot be saved") != std::string::npos;
        // Two failed loads and a refused save still give a single notice.
        EXPECT_EQ(notices, 1);
    });
    ::chmod((dir / "UserCurrency").c_str(), 0644);
    // The mode was put back just above, since without root the file could not be read here either.
    EXPECT_EQ(ReadAll(dir / "UserCurrency"), stored);
    SaveGame::Reset();
}

// Identifiers and tokens: a stored value is used only when it is valid; anything else is kept
// aside and replaced by a new value, written atomically and readable by its owner only.
TEST(SaveGame, SmallTextValuesAreCheckedAndNewOnesAreOwnerOnly) {
    TempDataDir elsewhere;
    TempDataDir dir;
    WriteRaw(elsewhere / "target", "0123456789abcdef0123456789abcdef\n");
    // Exactly four digits pass. The file ends in a newline, so that must be stripped before the
    // check, or a stored value would never be accepted.
    auto valid = [](const std::string& s) { return s.size() == 4 && s.find_first_not_of("0123456789") == std::string::npos; };
    int made = 0;
    // Each call gives a different value, 1001, then 1002 and so on, so getting the same value
    // twice shows that the second one came from the file.
    auto make = [&made] { return std::to_string(1000 + ++made); };
    // The explicit length of 5 in "stray bytes" keeps the zero byte and what follows it; without
    // it the string would end there.
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> cases = {
        {"none", [](const fs::path&) {}},
        {"stray bytes", [](const fs::path& p) { WriteRaw(p, std::string("12\xff\x00x", 5)); }},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"link", [&](const fs::path& p) { fs::create_symlink(elsewhere / "target", p); }},
    };
    for (const auto& [what, plant] : cases) {
        SCOPED_TRACE(what);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        plant(dir / "device_id");
        // False only for the "none" case, where there is nothing to keep aside.
        const bool planted = fs::symlink_status(dir / "device_id").type() != fs::file_type::not_found;
        const std::string value = SaveGame::LoadOrCreateText("device_id", valid, make);
        EXPECT_TRUE(valid(value));
        EXPECT_EQ(ReadAll(dir / "device_id"), value + "\n");
        struct stat st {};
        // lstat looks at the entry itself, so a link left in place would fail the regular-file
        // check even if its target were a regular file.
        ASSERT_EQ(::lstat((dir / "device_id").c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        // The mask drops the file type bits, leaving the permissions: read and write for the
        // owner, nothing for others.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(SaveGame::LoadOrCreateText("device_id", valid, make), value) << "read back next time";
        int asides = 0;
        for (const auto& e : fs::directory_iterator(dir.path()))
            asides += e.path().filename().string().rfind("device_id.corrupt-", 0) == 0;
        // The second LoadOrCreateText call must not have moved anything aside, so a planted entry
        // gives exactly one kept file.
        EXPECT_EQ(asides, planted ? 1 : 0);
        EXPECT_EQ(ReadAll(elsewhere / "target"), "0123456789abcdef0123456789abcdef\n");
    }
}

// The installation's id: a link planted in its place is moved aside, never written through.
TEST(SaveGame, TheDeviceIdIsNeverWrittenThroughALink) {
    TempDataDir elsewhere;
    TempDataDir dir;
    WriteRaw(elsewhere / "target", "keep me");
    fs::create_symlink(elsewhere / "target", dir / "device_id");
    // The id is remembered in memory. Reset forces the next call to go to the file, here and again
    // below, where it plays the part of a new start.
    eng::DeviceIdentity::Reset();
    const std::string id = eng::DeviceIdentity::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(ReadAll(elsewhere / "target"), "keep me");
    EXPECT_EQ(ReadAll(dir / "device_id"), id + "\n");
    EXPECT_EQ(fs::status(dir / "device_id").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    eng::DeviceIdentity::Reset();
    EXPECT_EQ(eng::DeviceIdentity::deviceUniqueIdentifier(), id) << "the same id at the next start";
    // Leaves no id in memory from a folder that is about to be removed.
    eng::DeviceIdentity::Reset();
}

TEST(SaveGame, IdentifiersThatAreNotPlainFileNamesAreRefused) {
    TempDataDir dir;
    LogCapture log;
    for (const std::string id : {"", "../escape", "a/b", ".hidden", "..", "with space"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(SaveGame::Save(id, Json::object()));
        EXPECT_FALSE(SaveGame::Load(id).has_value());
    }
    // Refusal comes before any file is made, so not even a temporary one is left. "../escape"
    // would have landed beside the data folder, which the next line checks.
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "escape"));
}

TEST(SaveGame, EncodedRecordsRoundTripAndNeedTheirPassword) {
    TempDataDir dir;
    const Json rec = {{"userName", "Ann"}, {"soundOn", true}};
    ASSERT_TRUE(SaveGame::Save("BasicUserData", rec, true, "secret"));
    EXPECT_EQ(ReadAll(dir / "BasicUserData").find("Ann"), std::string::npos);
    EXPECT_EQ(SaveGame::Load("BasicUserData", true, "secret"), rec);
    LogCapture log;
    EXPECT_FALSE(SaveGame::Load("BasicUserData", true, "other").has_value());
    // Covers lengths from 0 to 4 and a value with a zero byte in the middle; the length 3 given to
    // the constructor keeps that byte.
    for (const std::string& s : std::vector<std::string>{"", "a", "ab", "abc", "abcd", std::string("\xff\x00\x10", 3)}) {
        std::string back;
        ASSERT_TRUE(SaveGame::Decode(SaveGame::Encode(s, "pw"), "pw", back));
        EXPECT_EQ(back, s);
    }
}

TEST(SaveGame, FailedWriteReportsFalseAndKeepsTheOldFile) {
    TempDataDir dir;
    ASSERT_TRUE(SaveGame::Save("UserSaveData", {{"mapId", 1}}));
    // A folder where the temporary file must go makes the write fail, even for root.
    fs::create_directory(eng::AtomicFile::TempPathFor(dir / "UserSaveData"));
    LogCapture log;
    EXPECT_FALSE(SaveGame::Save("UserSaveData", {{"mapId", 2}}));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("UserSaveData"), std::string::npos);
    // The obstacle is removed first, so that the load is judged on the old record alone.
    fs::remove(eng::AtomicFile::TempPathFor(dir / "UserSaveData"));
    EXPECT_EQ(SaveGame::Load("UserSaveData"), Json({{"mapId", 1}}));
}

// A writer killed at random instants never leaves a partial record behind.
TEST(SaveGameCrashSafety, KilledWriterLeavesOnlyCompleteFiles) {
    TempDataDir dir;
    // The fixed seed repeats the same delays on each run, though where in a write the kill lands
    // still depends on scheduling.
    std::mt19937 rng(1234);
    const char* ids[] = {"UserCurrency", "UserInventory", "UserSaveData"};
    for (int round = 0; round < 60; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            eng::Debug::SetLogEnabled(false);
            // The child never leaves this loop; only the kill ends it. If it returned, it would
            // run the rest of the test and the folder's destructor, deleting the files the parent
            // is checking.
            for (int64_t n = 0;; ++n) {
                Json rec;
                rec["n"] = n;
                rec["values"] = Json::array();
                // Sizes run from 200 to 5600 values, so a record is often replaced by a shorter
                // one: UserCurrency gets 5600 at n = 6 and 2000 at n = 9. Remains of the longer
                // text would then show as broken JSON.
                const int count = 200 + static_cast<int>(n % 7) * 900;
                for (int i = 0; i < count; ++i) rec["values"].push_back(n * 1000 + i);
                // Stored beside the values so that the reader can tell whether the list is
                // complete.
                rec["count"] = count;
                SaveGame::Save(ids[n % 3], rec);
            }
        }
        usleep(std::uniform_int_distribution<int>(200, 6000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that the folder no longer changes while it is
        // read.
        waitpid(pid, &status, 0);
        // The folder is kept between rounds, so later writers are killed while replacing existing
        // records, not only while creating them. A round may also end before its first write.
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name[0] == '.') continue;  // the writer's own temporary file
            SCOPED_TRACE("round " + std::to_string(round) + ": " + name);
            Json j;
            ASSERT_NO_THROW(j = Json::parse(ReadAll(e.path())));
            ASSERT_TRUE(j.contains("count"));
            ASSERT_EQ(j["values"].size(), j["count"].get<size_t>());
            // A complete file must also be accepted by Load, beside the temporary files the killed
            // writer may have left.
            ASSERT_TRUE(SaveGame::Load(name).has_value());
        }
    }
}
