/*
 * Follows JSON records into their files and back, including encoded ones, and checks what happens
 * with bad identifiers, damaged files and writes that fail or are cut short. A TempDataDir has to
 * exist before the first Save() or Load(), because it points the persistent data path to an empty
 * folder. Damage is planted by writing files directly, and the reports about it are read through
 * LogCapture.
 */
#include "engine/platform/SaveGame.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "tests/engine/platform/TempDataDir.h"

using eng::SaveGame;
using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are for exact comparison. A file that can't be opened reads
// as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Goes around SaveGame to plant damaged content. The stream is closed on return, so the text is in
// the file before the next call.
void WriteRaw(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Collects error messages while it lives. The sink holds a pointer to this object, so it must not
// be copied or moved, and the destructor takes the sink away before the vector is gone. Use one at
// a time: the destructor clears the sink and does not put back an earlier one.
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
    // JSON object keys are text, so integer keys are stored as strings, negative ones included.
    rec["items"] = {{"57", {{"id", 57}, {"amount", 2.5}}}, {"-3", {{"id", -3}, {"amount", 0}}}};
    rec["EndTime"] = int64_t{638400000000000000};
    // 2^63 - 1 has no exact double, so a detour through floating point would show in the
    // comparison below.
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
    // Half a record at the temporary path, as an interrupted write would leave it. Load() must not
    // take it for the real file and, as the last check shows, clears it away.
    WriteRaw(eng::AtomicFile::TempPathFor(dir / "UserTimer"), "{\"timers\": [");
    EXPECT_FALSE(SaveGame::Load("UserTimer").has_value());
    EXPECT_FALSE(fs::exists(eng::AtomicFile::TempPathFor(dir / "UserTimer")));
}

TEST(SaveGame, UnparsableFileIsKeptAsideWithUtcStampAndTheErrorNamesIt) {
    TempDataDir dir;
    // The stamp in the file name comes from the clock, so the time has to stand still for the
    // names below to be known.
    eng::Clock::Freeze(eng::DateTime::FromParts(2024, 3, 9, 14, 5, 7));
    LogCapture log;
    // One text is JSON that breaks off, the other no JSON at all. The second can be written to the
    // same path because the first Load() has moved the file away.
    for (const std::string& bad : {std::string("{\"list\": {\"Gold\": "), std::string("\x01garbage")}) {
        WriteRaw(dir / "UserCurrency", bad);
        EXPECT_FALSE(SaveGame::Load("UserCurrency").has_value());
        EXPECT_FALSE(fs::exists(dir / "UserCurrency"));
    }
    // The clock is global; restoring it before the checks means that a failed ASSERT can't leave
    // it frozen for later tests.
    eng::Clock::Restore();
    // Two failures in the same second keep two files; nothing is overwritten.
    EXPECT_EQ(ReadAll(dir / "UserCurrency.corrupt-20240309T140507Z"), "{\"list\": {\"Gold\": ");
    EXPECT_EQ(ReadAll(dir / "UserCurrency.corrupt-20240309T140507Z-2"), "\x01garbage");
    ASSERT_EQ(log.errors.size(), 2u);
    // The message has to give the original path, the parser's reason and the new name, so that the
    // file can be found again.
    EXPECT_NE(log.errors[0].find((dir / "UserCurrency").string()), std::string::npos);
    EXPECT_NE(log.errors[0].find("parse error"), std::string::npos);
    EXPECT_NE(log.errors[0].find("UserCurrency.corrupt-20240309T140507Z"), std::string::npos);
}

TEST(SaveGame, IdentifiersThatAreNotPlainFileNamesAreRefused) {
    TempDataDir dir;
    LogCapture log;
    // Covers an empty name, path separators, a leading dot and a space. Both calls refuse them,
    // and the checks after the loop show that nothing was created inside the folder or beside it.
    for (const std::string id : {"", "../escape", "a/b", ".hidden", "..", "with space"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(SaveGame::Save(id, Json::object()));
        EXPECT_FALSE(SaveGame::Load(id).has_value());
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "escape"));
}

TEST(SaveGame, EncodedRecordsRoundTripAndNeedTheirPassword) {
    TempDataDir dir;
    const Json rec = {{"userName", "Ann"}, {"soundOn", true}};
    ASSERT_TRUE(SaveGame::Save("BasicUserData", rec, true, "secret"));
    // The name must not be readable in the stored bytes.
    EXPECT_EQ(ReadAll(dir / "BasicUserData").find("Ann"), std::string::npos);
    EXPECT_EQ(SaveGame::Load("BasicUserData", true, "secret"), rec);
    LogCapture log;
    EXPECT_FALSE(SaveGame::Load("BasicUserData", true, "other").has_value());
    // Lengths 0 to 4 catch mistakes in padding and at group borders. The last string has a zero
    // byte in it, so its length is given; otherwise it would end after the first byte.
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
    // Clears the blocked path again; the record loaded next must be the first one, untouched by
    // the failed save.
    fs::remove(eng::AtomicFile::TempPathFor(dir / "UserSaveData"));
    EXPECT_EQ(SaveGame::Load("UserSaveData"), Json({{"mapId", 1}}));
}

// A writer killed at random instants never leaves a partial record behind.
TEST(SaveGameCrashSafety, KilledWriterLeavesOnlyCompleteFiles) {
    TempDataDir dir;
    // The fixed seed repeats the same delays, but where in a write the kill lands still depends on
    // scheduling.
    std::mt19937 rng(1234);
    const char* ids[] = {"UserCurrency", "UserInventory", "UserSaveData"};
    for (int round = 0; round < 60; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child loops until it is killed and never returns into the test, so it runs no
        // assertions and does not delete the shared folder through TempDataDir's destructor.
        if (pid == 0) {
            eng::Debug::SetLogEnabled(false);
            for (int64_t n = 0;; ++n) {
                Json rec;
                rec["n"] = n;
                rec["values"] = Json::array();
                // Gives 200 to 5600 values in seven sizes. As 7 and 3 share no factor, each of the
                // three files gets every size in turn, so short records replace long ones and the
                // other way round.
                const int count = 200 + static_cast<int>(n % 7) * 900;
                for (int i = 0; i < count; ++i) rec["values"].push_back(n * 1000 + i);
                rec["count"] = count;
                SaveGame::Save(ids[n % 3], rec);
            }
        }
        usleep(std::uniform_int_distribution<int>(200, 6000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        // Once this returns the child is gone, so no file can change during the checks.
        waitpid(pid, &status, 0);
        // The folder is kept between rounds, so later rounds also interrupt the replacement of
        // existing files. A file that has not been written yet is simply not visited.
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name[0] == '.') continue;  // the writer's own temporary file
            SCOPED_TRACE("round " + std::to_string(round) + ": " + name);
            Json j;
            ASSERT_NO_THROW(j = Json::parse(ReadAll(e.path())));
            ASSERT_TRUE(j.contains("count"));
            // The count was stored along with the values, so a record that parses but lost or
            // mixed data is caught as well.
            ASSERT_EQ(j["values"].size(), j["count"].get<size_t>());
            ASSERT_TRUE(SaveGame::Load(name).has_value());
        }
    }
}
