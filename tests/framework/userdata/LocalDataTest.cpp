/*
 * Tests the store that holds one record per class in memory and one JSON file per record on disk.
 * Get loads or creates a record; files are then written by a record's own Save, by the periodic,
 * background, forced and quit saves, or together when a transaction closes. Many tests delete a
 * file and watch whether it reappears, and use Restart to make the next Get read from disk. The
 * later ones cover damaged files, a process killed during a commit, and a file that cannot be
 * read.
 */
#include "framework/userdata/LocalData.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>

#include "engine/core/Clock.h"
#include "engine/platform/Application.h"
#include "framework/userdata/BasicUserData.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/SaveGame.h"
#include "tests/engine/platform/Unreadable.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

// A record that shows what the store does with it.
class ProbeRecord : public UserData {
public:
    // Also the name of the record's file, which the tests look up with the same text.
    static constexpr const char* kIdentifier = "ProbeRecord";
    const char* Identifier() const override { return kIdentifier; }

    int64_t ticks = 0;
    double ratio = 0.0;
    // JSON object keys are strings, so the integer keys have to be converted on the way out and
    // parsed on the way in.
    std::map<int, int64_t> byId;
    std::string text;
    // Neither counter is listed in Reflect, so neither is stored: after a restart both begin at 0
    // and count the new run alone.
    int inits = 0;  // run time only
    int loads = 0;

    // The names given here are the JSON keys, and they appear in the messages about wrong or
    // missing fields.
    void Reflect(eng::Fields& f) override {
        f("ticks", ticks);
        f("ratio", ratio);
        f("byId", byId);
        f("text", text);
    }
    void OnInit() override {
        ++inits;
        // Finding this text in the file proves that OnInit ran before the first write.
        text = "first run";
    }
    void OnLoad() override { ++loads; }
};

// Same fields under another identifier, so it gets its own file. It serves as the clean record
// beside a dirty one and as the second record in a commit.
class OtherRecord : public ProbeRecord {
public:
    static constexpr const char* kIdentifier = "OtherRecord";
    const char* Identifier() const override { return kIdentifier; }
};


class LocalDataTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // Time now moves just when a test advances it. The frozen time also fixes the stamp in the
        // names of files kept aside.
        eng::Clock::Freeze(eng::DateTime::FromParts(2025, 6, 1, 12, 0, 0));
    }
    // Steps one frame after moving the wall clock.
    void FrameAfter(double seconds) {
        eng::Clock::Advance(seconds);
        // The periodic save is decided during a frame, so moving the clock is not enough by
        // itself.
        Step(1);
    }
    bool Written(const std::string& id) {
        const bool there = std::filesystem::exists(DataFile(id));
        // Removing the file makes the next call report new writes instead of this one.
        std::filesystem::remove(DataFile(id));
        return there;
    }
};

TEST_F(LocalDataTest, FirstRunCreatesTheRecordRunsOnInitWritesItThenOnLoad) {
    ProbeRecord* p = LocalData::Get<ProbeRecord>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->inits, 1);
    EXPECT_EQ(p->loads, 1);
    EXPECT_EQ(ReadData("ProbeRecord")["text"], "first run");
    EXPECT_EQ(LocalData::Get<ProbeRecord>(), p) << "one record per class for the whole process";
    // The second Get returned the loaded record without running OnLoad again.
    EXPECT_EQ(p->loads, 1);

    Restart();
    ProbeRecord* again = LocalData::Get<ProbeRecord>();
    EXPECT_EQ(again->inits, 0) << "a stored record is not initialised again";
    EXPECT_EQ(again->loads, 1);
    EXPECT_EQ(again->text, "first run");
}

TEST_F(LocalDataTest, WideIntegersDoublesAndIntegerKeyedMapsReadBackExactly) {
    ProbeRecord* p = LocalData::Get<ProbeRecord>();
    // Far above 2^53, about 9.0e15, where a double stops holding each integer; passing through one
    // would change the last digits.
    p->ticks = 638'529'408'000'000'123LL;
    // The sum is not the same double as 0.3, so writing too few digits would show up in the exact
    // comparison below.
    p->ratio = 0.1 + 0.2;
    // Covers a negative key, a key near the top of int and both ends of the 64-bit value range.
    p->byId = {{-7, INT64_MIN}, {57, INT64_MAX}, {2147483646, 1}};
    // Contains a two-byte and a four-byte UTF-8 sequence.
    p->text = "na\xC3\xAFve \xF0\x9F\x92\x8E";
    p->Save();
    Restart();
    ProbeRecord* back = LocalData::Get<ProbeRecord>();
    EXPECT_EQ(back->ticks, 638'529'408'000'000'123LL);
    EXPECT_EQ(back->ratio, 0.1 + 0.2);
    EXPECT_EQ(back->byId, (std::map<int, int64_t>{{-7, INT64_MIN}, {57, INT64_MAX}, {2147483646, 1}}));
    EXPECT_EQ(back->text, "na\xC3\xAFve \xF0\x9F\x92\x8E");
}

TEST_F(LocalDataTest, SubscribingCallsTheNewObserverAtOnceWithItsScopes) {
    ProbeRecord* p = LocalData::Get<ProbeRecord>();
    Recorder r;
    p->Subcribe(&r, {"Gold", "57"});
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0], (std::vector<std::string>{"Gold", "57"}));
    // Matches neither subscribed scope, so the count stays at the one call made by subscribing.
    p->Notify({"other"});
    EXPECT_EQ(r.calls.size(), 1u);
    p->Unsubcribe(&r);
    p->Notify({"Gold"});
    EXPECT_EQ(r.calls.size(), 1u);
}

TEST_F(LocalDataTest, PeriodicSaveWritesDirtyRecordsOnlyAfterMoreThanFiveMinutes) {
    ProbeRecord* dirty = LocalData::Get<ProbeRecord>();
    LocalData::Get<OtherRecord>();
    dirty->dirty = true;
    // Throws away the files written when the records were created; they would pass for periodic
    // saves.
    Written("ProbeRecord");
    Written("OtherRecord");

    FrameAfter(299);
    EXPECT_FALSE(Written("ProbeRecord"));
    FrameAfter(1);  // exactly five minutes is not more than five
    EXPECT_FALSE(Written("ProbeRecord"));
    // 299 + 1 + 0.5 = 300.5 seconds since the start, the first moment beyond the limit.
    FrameAfter(0.5);
    EXPECT_TRUE(Written("ProbeRecord"));
    EXPECT_FALSE(Written("OtherRecord")) << "a clean record waits for the quit save";
    FrameAfter(1);
    EXPECT_FALSE(Written("ProbeRecord")) << "the interval restarts";
    // 1 + 300 = 301 seconds after the last save.
    FrameAfter(300);
    EXPECT_TRUE(Written("ProbeRecord")) << "dirty stays set: written again without further changes";
}

TEST_F(LocalDataTest, ClockJumpsForwardSaveAtOnceAndBackwardsDelayTheSave) {
    LocalData::Get<ProbeRecord>()->dirty = true;
    Written("ProbeRecord");
    FrameAfter(3600);
    EXPECT_TRUE(Written("ProbeRecord"));

    // The last save now lies 600 seconds in the future, so the elapsed time is negative and
    // nothing is due.
    FrameAfter(-600);  // ten minutes back
    EXPECT_FALSE(Written("ProbeRecord"));
    // -600 + 890 = 290 seconds after the last save, still too early; the next 11 make it 301.
    FrameAfter(600 + 290);
    EXPECT_FALSE(Written("ProbeRecord"));
    FrameAfter(11);
    EXPECT_TRUE(Written("ProbeRecord"));
}

TEST_F(LocalDataTest, BackgroundSavesDirtyRecordsAndRestartsTheIntervalResumeWritesNothing) {
    LocalData::Get<ProbeRecord>()->dirty = true;
    LocalData::Get<OtherRecord>();
    Written("ProbeRecord");
    Written("OtherRecord");

    eng::Clock::Advance(200);
    // No frame is stepped after the clock moves, so this write comes from the pause itself and not
    // from the periodic check.
    eng::Application::SetPaused(true);
    EXPECT_TRUE(Written("ProbeRecord"));
    EXPECT_FALSE(Written("OtherRecord"));
    eng::Application::SetPaused(false);
    EXPECT_FALSE(Written("ProbeRecord"));

    FrameAfter(200);  // 400 s since start, 200 s since the background save
    EXPECT_FALSE(Written("ProbeRecord"));
    // 200 + 101 = 301 seconds after the background save. Without a restarted interval the write
    // would have come one frame earlier, at 400.
    FrameAfter(101);
    EXPECT_TRUE(Written("ProbeRecord"));
}

TEST_F(LocalDataTest, QuitWritesEveryLoadedRecordAndForceSaveRestartsTheInterval) {
    LocalData::Get<ProbeRecord>();
    LocalData::Get<OtherRecord>();
    Written("ProbeRecord");
    Written("OtherRecord");
    // Calls the quit handlers directly, so the process goes on. Neither record is marked dirty,
    // yet both are written.
    eng::PlayerLoop::ForEachEnabled([](eng::Component* c) { c->OnApplicationQuit(); });
    EXPECT_TRUE(Written("ProbeRecord"));
    EXPECT_TRUE(Written("OtherRecord"));
    EXPECT_FALSE(std::filesystem::exists(DataFile("BasicUserData"))) << "records never loaded are not touched";

    eng::Clock::Advance(1000);
    LocalData::Ins()->ForceSave();
    EXPECT_TRUE(Written("ProbeRecord"));
    // Exact equality works because the clock is frozen between the save and this line.
    EXPECT_EQ(LocalData::Ins()->LastSaveDataTime, eng::Clock::UtcNow());
}

TEST_F(LocalDataTest, UnreadableFilesAreKeptAsideAndReplacedByAFreshRecord) {
    // inLog is a fragment of the expected message: the field path where one is known, otherwise
    // the parser's complaint.
    struct Case {
        const char* what;
        std::string text;
        std::string inLog;
    };
    // The rows fail at different points. 1e400 is beyond the largest double, about 1.8e308; the
    // twenty nines are beyond 64 bits, whose unsigned limit is about 1.8e19; in the UTF-8 row,
    // byte c3 announces a second byte that 28 cannot be. The nested row holds 100,000 open
    // brackets, which a parser without a depth limit could answer with a stack overflow.
    const std::vector<Case> cases = {
        {"truncated JSON", R"({"ticks": 12, "te)", "parse error"},
        {"wrong type", R"({"ticks": "twelve", "byId": {}, "text": ""})", "ticks: expected an integer"},
        {"bad map key", R"({"ticks": 1, "byId": {"x1": 3}, "text": ""})", "byId.x1: expected an integer key"},
        {"not an object", R"([1, 2, 3])", "expected a JSON object"},
        {"number out of range", R"({"ticks": 1e400, "byId": {}, "text": ""})", "number overflow"},
        {"integer too wide", R"({"ticks": 1, "byId": {"1": 99999999999999999999}, "text": ""})", "byId.1"},
        {"bad UTF-8", "{\"ticks\": 1, \"byId\": {}, \"text\": \"\xc3\x28\"}", "invalid string"},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // With the clock frozen, each row would use the same name for its kept file, so the one
        // from the row before has to go first.
        for (const auto& e : std::filesystem::directory_iterator(data_.path()))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) std::filesystem::remove(e.path());
        logs.clear();
        WriteData("ProbeRecord", c.text);

        ProbeRecord* p = LocalData::Get<ProbeRecord>();
        ASSERT_NE(p, nullptr);
        // The damaged file counts as no record: OnInit runs as on a first start.
        EXPECT_EQ(p->inits, 1);
        EXPECT_EQ(ReadData("ProbeRecord")["text"], "first run") << "the fresh record replaced the file";
        EXPECT_TRUE(Logged(c.inLog));
        EXPECT_TRUE(Logged(DataFile("ProbeRecord").string()));
        const std::string aside = "ProbeRecord.corrupt-20250601T120000Z";
        ASSERT_TRUE(std::filesystem::exists(DataFile(aside))) << "the player's old data is kept";
        std::ifstream in(DataFile(aside));
        // Compared inside EXPECT_TRUE, which keeps the 200,000-character row out of a failure
        // message.
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == c.text) << "kept byte for byte";
    }
}

TEST_F(LocalDataTest, MissingFieldsKeepTheirDefaultsAndAreReported) {
    WriteData("ProbeRecord", R"({"ticks": 42})");
    ProbeRecord* p = LocalData::Get<ProbeRecord>();
    // A partial file still counts as a stored record, so OnInit does not run and text stays empty
    // instead of becoming "first run".
    EXPECT_EQ(p->inits, 0);
    EXPECT_EQ(p->ticks, 42);
    EXPECT_TRUE(p->byId.empty());
    EXPECT_TRUE(Logged("field \"byId\" is missing"));
    EXPECT_FALSE(Logged("field \"ticks\" is missing"));
    EXPECT_TRUE(Logged("field \"text\" is missing"));
}

TEST_F(LocalDataTest, BasicUserDataStartsWithSoundAndMusicOn) {
    BasicUserData* b = BasicUserData::Ins();
    EXPECT_TRUE(b->soundOn);
    EXPECT_TRUE(b->musicOn);
    EXPECT_EQ(b->userName, "");
    b->musicOn = false;
    b->Save();
    Restart();
    EXPECT_FALSE(BasicUserData::Ins()->musicOn);
    // Compares the whole object, so adding, renaming or dropping a stored field fails here until
    // this list is changed too.
    EXPECT_EQ(ReadData("BasicUserData"),
              Json({{"userID", ""}, {"userName", ""}, {"facebookID", ""}, {"soundOn", true}, {"musicOn", false}}));
}

TEST_F(LocalDataTest, GetIsEmptyOnceTheStoreIsGone) {
    LocalData::Get<ProbeRecord>();
    // Once the store's object is destroyed, Get does not build a new store but returns null, so
    // code running late in shutdown has to check the result.
    eng::Object::DestroyImmediate(LocalData::Ins()->gameObject());
    EXPECT_EQ(LocalData::Get<ProbeRecord>(), nullptr);
}

TEST_F(LocalDataTest, PasswordComesFromTheSettingsAndFilesStayPlainText) {
    EXPECT_EQ(LocalData::Ins()->password(), "lumbrotaxe");
    EXPECT_FALSE(LocalData::useEncode);
    LocalData::Get<ProbeRecord>()->Save();
    // The file parses as plain JSON although a password is set, because encoding is off.
    EXPECT_EQ(ReadData("ProbeRecord")["text"], "first run");
}

}  // namespace

namespace {

// Looks at the entry itself without following links, so a dangling link counts as existing. The
// error code keeps a failed query from throwing.
bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

// Records written in one transaction reach storage together. A kill before each write, rename
// and removal of the commit in turn: the next start finds either both old records or, once it
// has completed the journal, both new ones; never one of each.
TEST_F(LocalDataTest, AKillAnywhereInACommitLeavesAllOrNothing) {
    // Gives both records the same value in one commit, so unequal ticks after a restart would mean
    // that half of it was stored. The files are written when the commit object goes out of scope
    // at the end of the lambda.
    auto writeBoth = [](int64_t value) {
        LocalData::Transaction commit;
        for (ProbeRecord* r : {static_cast<ProbeRecord*>(LocalData::Get<ProbeRecord>()),
                               static_cast<ProbeRecord*>(LocalData::Get<OtherRecord>())}) {
            r->ticks = value;
            r->Save();
        }
    };
    writeBoth(1);
    int sawOld = 0, sawNew = 0;
    long k = 1;
    // Each round forks a child that is killed one step later than the last, until a child gets
    // through the whole commit.
    for (;; ++k) {
        // Empties the output buffers first; the child would otherwise inherit pending text that
        // could be printed twice.
        std::fflush(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            eng::Debug::SetSink([](eng::LogType, const std::string&) {});
            eng::AtomicFile::KillAtMutation(k);
            writeBoth(2);
            // Leaves at once, without the exit handlers and static destructors that the child
            // shares with the parent's test run.
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) break;  // the commit ran to its end before the k-th point
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill point " << k;
        // The parent still has 1 in memory, so it must restart to see what the child left on disk.
        Restart();
        const int64_t a = LocalData::Get<ProbeRecord>()->ticks;
        const int64_t b = LocalData::Get<OtherRecord>()->ticks;
        EXPECT_EQ(a, b) << "kill point " << k;
        EXPECT_FALSE(Exists(DataFile(LocalData::kJournal))) << "the next start completes or drops the journal";
        (a == 2 ? sawNew : sawOld)++;
        // Restores the old pair, so each kill point starts from the same files.
        writeBoth(1);
    }
    // journal (write, rename), two records (write, rename each), journal removal
    EXPECT_EQ(k, 8);
    // The commit has 1 + 1 + 4 + 1 = 7 steps, so kills at 1 to 7 strike and the eighth child
    // finishes. Kills at 1 and 2 come before the journal is in place and leave the old pair; from
    // 3 on, the next start can complete the new one.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0) << "some kills came after the journal and were completed at the next start";
    EXPECT_FALSE(Exists(DataFile(LocalData::kJournal)));
}

TEST_F(LocalDataTest, TransactionsNestAndWriteOnlyWhenTheOutermostCloses) {
    ProbeRecord* p = LocalData::Get<ProbeRecord>();
    OtherRecord* o = LocalData::Get<OtherRecord>();
    {
        LocalData::Transaction outer;
        p->ticks = 5;
        p->Save();
        {
            LocalData::Transaction inner;
            o->ticks = 6;
            o->Save();
            p->Save();
        }
        // The inner transaction has closed by now, but its saves wait for the outer one. The 0 is
        // from the files written when the records were created.
        EXPECT_EQ(ReadData("ProbeRecord")["ticks"], 0) << "nothing written before the outermost closes";
        EXPECT_EQ(ReadData("OtherRecord")["ticks"], 0);
    }
    EXPECT_EQ(ReadData("ProbeRecord")["ticks"], 5);
    EXPECT_EQ(ReadData("OtherRecord")["ticks"], 6);
    EXPECT_FALSE(Exists(DataFile(LocalData::kJournal)));
}

// A journal edited by hand or damaged is kept aside, and the records stay as they are.
TEST_F(LocalDataTest, AJournalThatCannotBeCompletedIsKeptAsideAndRecordsStayAsTheyWere) {
    // The rows range from broken syntax to a valid journal with an unusable entry. The identifier
    // with "../" would lead to a file outside the data folder.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{\"records\": {"},
        {"no records", R"({"other": 1})"},
        {"records not an object", R"({"records": [1]})"},
        {"a bad identifier", R"({"records": {"../ProbeRecord": {"ticks": 9}}})"},
        {"a record that is not an object", R"({"records": {"ProbeRecord": 9}})"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        Restart();
        // Clears what the last row left, above all its kept journal, which would raise the count
        // below to 2. The fixture's resources stay.
        for (const auto& e : std::filesystem::directory_iterator(data_.path()))
            if (e.path().filename() != "fixture-resources") std::filesystem::remove_all(e.path());
        WriteData("ProbeRecord", R"({"ticks": 3, "byId": {}, "text": "mine", "ratio": 0})");
        WriteData(LocalData::kJournal, text);
        // Loading a record is what makes the restarted store deal with the journal; the record
        // itself must come from its own file.
        EXPECT_EQ(LocalData::Get<ProbeRecord>()->ticks, 3);
        EXPECT_EQ(ReadData("ProbeRecord")["ticks"], 3);
        EXPECT_FALSE(Exists(DataFile(LocalData::kJournal)));
        // Looks one level above the data folder, where the "../" identifier would have landed.
        EXPECT_FALSE(Exists(data_.path().parent_path() / "ProbeRecord"));
        int asides = 0;
        for (const auto& e : std::filesystem::directory_iterator(data_.path()))
            asides += e.path().filename().string().rfind(std::string(LocalData::kJournal) + ".corrupt-", 0) == 0;
        EXPECT_EQ(asides, 1);
    }
}

// Permission denied on a record that holds the player's progress: the game plays on with a fresh
// record in memory but never writes it over the file, by any save path, and says so once.
TEST_F(LocalDataTest, ARecordThatCannotBeReadIsNeverWrittenOver) {
    // The 5000 is easy to tell from the fresh record's 0 and from the 7 set later.
    const std::string stored = R"({"ticks": 5000, "byId": {}, "text": "all I have", "ratio": 0})";
    WriteData("ProbeRecord", stored);
    unreadable::HandOver(data_.path());
    unreadable::Check(DataFile("ProbeRecord"), [&] {
        ProbeRecord* p = LocalData::Get<ProbeRecord>();
        ASSERT_NE(p, nullptr);
        // The stored 5000 could not be read, so the player continues with a default record.
        EXPECT_EQ(p->ticks, 0);
        EXPECT_TRUE(eng::SaveGame::ProgressCannotBeSaved());
        p->ticks = 7;
        // The background save skips clean records, so without this flag it would not attempt the
        // write at all.
        p->dirty = true;
        p->Save();
        LocalData::Ins()->ForceSave();
        LocalData::Ins()->OnApplicationPause(true);
        LocalData::Ins()->OnApplicationQuit();
        OtherRecord* o = LocalData::Get<OtherRecord>();
        {
            // Pairs the blocked record with a writable one, since a commit of several records goes
            // through the journal and could carry the fresh data to disk that way.
            LocalData::Transaction commit;
            o->Save();
            p->Save();
        }
        int notices = 0;
        for (const auto& l : logs) notices += l.second.find("Progress cannot be saved") != std::string::npos;
        // Several save attempts have been made by now, but the player is told once.
        EXPECT_EQ(notices, 1);
        EXPECT_FALSE(Exists(DataFile(LocalData::kJournal))) << "not even a journal holds the fresh record";
    });
    ::chmod(DataFile("ProbeRecord").c_str(), 0644);
    std::ifstream in(DataFile("ProbeRecord"));
    // Compares the whole text, so a rewrite with equal values but other formatting would fail as
    // well.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), stored);
}
