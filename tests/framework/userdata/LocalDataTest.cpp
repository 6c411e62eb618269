/*
 * Checks how LocalData creates, loads, saves and recovers records, using two probe records that
 * count their own life-cycle calls. Get returns the record in memory, or reads its file, or starts
 * a new one when there is no usable file. Later writes come from Save, the periodic check in a
 * frame, going to the background, quitting or ForceSave. The wall clock is frozen, so time passes
 * just where a case advances it, and cases detect a write by deleting the file and looking for it
 * again.
 */
#include "framework/userdata/LocalData.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Clock.h"
#include "engine/platform/Application.h"
#include "framework/userdata/BasicUserData.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

// A record that shows what the store does with it.
class ProbeRecord : public UserData {
public:
    // Doubles as the file name in the data folder, which is what ReadData and Written rely on.
    static constexpr const char* kIdentifier = "ProbeRecord";
    const char* Identifier() const override { return kIdentifier; }

    int64_t ticks = 0;
    double ratio = 0.0;
    std::map<int, int64_t> byId;
    std::string text;
    int inits = 0;  // run time only
    int loads = 0;

    // Fields named here are stored under these keys, and load errors quote the same names. The two
    // counters are left out, so they start at 0 in each new object and show what happened to that
    // object alone.
    void Reflect(eng::Fields& f) override {
        f("ticks", ticks);
        f("ratio", ratio);
        f("byId", byId);
        f("text", text);
    }
    // The text marks a record that was set up from nothing. Finding it in the file proves that
    // this hook ran before the first write.
    void OnInit() override {
        ++inits;
        text = "first run";
    }
    void OnLoad() override { ++loads; }
};

// A second record with a file of its own, mostly kept clean beside a dirty ProbeRecord. The static
// name and the virtual one are both replaced and must stay equal.
class OtherRecord : public ProbeRecord {
public:
    static constexpr const char* kIdentifier = "OtherRecord";
    const char* Identifier() const override { return kIdentifier; }
};


class LocalDataTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // Besides making the save interval exact, the frozen time fixes the stamp in the names of
        // files set aside.
        eng::Clock::Freeze(eng::DateTime::FromParts(2025, 6, 1, 12, 0, 0));
    }
    // Steps one frame after moving the wall clock.
    void FrameAfter(double seconds) {
        // The clock has to move before the frame runs, since the periodic check happens within the
        // frame.
        eng::Clock::Advance(seconds);
        Step(1);
    }
    // Answers whether the file was written since the last call, because asking also deletes it.
    // Cases call it once without using the result to clear away the first-run file.
    bool Written(const std::string& id) {
        const bool there = std::filesystem::exists(DataFile(id));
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
    EXPECT_EQ(p->loads, 1);

    // The new object comes from the file, so OnLoad runs on it but OnInit does not.
    Restart();
    ProbeRecord* again = LocalData::Get<ProbeRecord>();
    EXPECT_EQ(again->inits, 0) << "a stored record is not initialised again";
    EXPECT_EQ(again->loads, 1);
    EXPECT_EQ(again->text, "first run");
}

TEST_F(LocalDataTest, WideIntegersDoublesAndIntegerKeyedMapsReadBackExactly) {
    ProbeRecord* p = LocalData::Get<ProbeRecord>();
    // Larger than 2^53, so a detour through a double would lose the final digits.
    p->ticks = 638'529'408'000'000'123LL;
    // The sum is not the double nearest to 0.3, so it survives storage only if enough digits are
    // written.
    p->ratio = 0.1 + 0.2;
    // JSON object keys are text, so integer keys are converted both ways, here with a negative
    // one. The values sit at both ends of the 64-bit range.
    p->byId = {{-7, INT64_MIN}, {57, INT64_MAX}, {2147483646, 1}};
    // One two-byte and one four-byte UTF-8 sequence, written as raw bytes.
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
    // No subscribed scope matches, so the count stays at the one call made by subscribing.
    p->Notify({"other"});
    EXPECT_EQ(r.calls.size(), 1u);
    p->Unsubcribe(&r);
    p->Notify({"Gold"});
    EXPECT_EQ(r.calls.size(), 1u);
}

TEST_F(LocalDataTest, PeriodicSaveWritesDirtyRecordsOnlyAfterMoreThanFiveMinutes) {
    ProbeRecord* dirty = LocalData::Get<ProbeRecord>();
    LocalData::Get<OtherRecord>();
    // Only this record is marked; OtherRecord stays clean for comparison.
    dirty->dirty = true;
    Written("ProbeRecord");
    Written("OtherRecord");

    FrameAfter(299);
    EXPECT_FALSE(Written("ProbeRecord"));
    FrameAfter(1);  // exactly five minutes is not more than five
    EXPECT_FALSE(Written("ProbeRecord"));
    // 300.5 seconds have passed since the start, the first moment beyond the limit.
    FrameAfter(0.5);
    EXPECT_TRUE(Written("ProbeRecord"));
    EXPECT_FALSE(Written("OtherRecord")) << "a clean record waits for the quit save";
    FrameAfter(1);
    EXPECT_FALSE(Written("ProbeRecord")) << "the interval restarts";
    // 1 + 300 = 301 seconds since the last write, so the next one is due.
    FrameAfter(300);
    EXPECT_TRUE(Written("ProbeRecord")) << "dirty stays set: written again without further changes";
}

TEST_F(LocalDataTest, ClockJumpsForwardSaveAtOnceAndBackwardsDelayTheSave) {
    LocalData::Get<ProbeRecord>()->dirty = true;
    Written("ProbeRecord");
    FrameAfter(3600);
    EXPECT_TRUE(Written("ProbeRecord"));

    // The elapsed time becomes -600 seconds. Adding 890 brings it to 290, still too short, and 11
    // more make 301, which triggers the save.
    FrameAfter(-600);  // ten minutes back
    EXPECT_FALSE(Written("ProbeRecord"));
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

    // No frame is stepped here, so the write that follows comes from the pause alone and not from
    // the periodic check.
    eng::Clock::Advance(200);
    eng::Application::SetPaused(true);
    EXPECT_TRUE(Written("ProbeRecord"));
    EXPECT_FALSE(Written("OtherRecord"));
    eng::Application::SetPaused(false);
    EXPECT_FALSE(Written("ProbeRecord"));

    FrameAfter(200);  // 400 s since start, 200 s since the background save
    EXPECT_FALSE(Written("ProbeRecord"));
    // 200 + 101 = 301 seconds since the background save, past the limit again.
    FrameAfter(101);
    EXPECT_TRUE(Written("ProbeRecord"));
}

TEST_F(LocalDataTest, QuitWritesEveryLoadedRecordAndForceSaveRestartsTheInterval) {
    LocalData::Get<ProbeRecord>();
    LocalData::Get<OtherRecord>();
    Written("ProbeRecord");
    Written("OtherRecord");
    // Calls the quit hook on the enabled components directly, so that the process keeps running
    // and the files can be inspected.
    eng::PlayerLoop::ForEachEnabled([](eng::Component* c) { c->OnApplicationQuit(); });
    EXPECT_TRUE(Written("ProbeRecord"));
    EXPECT_TRUE(Written("OtherRecord"));
    // Quitting saves what is in memory and does not create records for the occasion.
    EXPECT_FALSE(std::filesystem::exists(DataFile("BasicUserData"))) << "records never loaded are not touched";

    eng::Clock::Advance(1000);
    LocalData::Ins()->ForceSave();
    EXPECT_TRUE(Written("ProbeRecord"));
    // Exact equality works because the frozen clock gives the same time on both reads.
    EXPECT_EQ(LocalData::Ins()->LastSaveDataTime, eng::Clock::UtcNow());
}

TEST_F(LocalDataTest, UnreadableFilesAreKeptAsideAndReplacedByAFreshRecord) {
    struct Case {
        const char* what;
        std::string text;
        std::string inLog;
    };
    // Each case pairs a broken file with the log text it must produce: a syntax error, a field of
    // the wrong type, a map key that is no integer, and a top level that is not an object.
    const std::vector<Case> cases = {
        {"truncated JSON", R"({"ticks": 12, "te)", "parse error"},
        {"wrong type", R"({"ticks": "twelve", "byId": {}, "text": ""})", "ticks: expected an integer"},
        {"bad map key", R"({"ticks": 1, "byId": {"x1": 3}, "text": ""})", "byId.x1: expected an integer key"},
        {"not an object", R"([1, 2, 3])", "expected a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a restart, Get would return the record already in memory and never open the
        // broken file.
        Restart();
        // The clock stands still, so each case produces the same file name. A leftover from the
        // previous round would make the check below pass wrongly.
        for (const auto& e : std::filesystem::directory_iterator(data_.path()))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) std::filesystem::remove(e.path());
        logs.clear();
        WriteData("ProbeRecord", c.text);

        ProbeRecord* p = LocalData::Get<ProbeRecord>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->inits, 1);
        EXPECT_EQ(ReadData("ProbeRecord")["text"], "first run") << "the fresh record replaced the file";
        EXPECT_TRUE(Logged(c.inLog));
        EXPECT_TRUE(Logged(DataFile("ProbeRecord").string()));
        // The name is the identifier followed by the frozen time in UTC.
        const std::string aside = "ProbeRecord.corrupt-20250601T120000Z";
        ASSERT_TRUE(std::filesystem::exists(DataFile(aside))) << "the player's old data is kept";
        std::ifstream in(DataFile(aside));
        // The whole text is compared, so the old data must have been moved aside unchanged.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
    }
}

TEST_F(LocalDataTest, MissingFieldsKeepTheirDefaultsAndAreReported) {
    // An incomplete but valid file counts as loaded: OnInit is skipped, so absent fields keep the
    // values set in the class.
    WriteData("ProbeRecord", R"({"ticks": 42})");
    ProbeRecord* p = LocalData::Get<ProbeRecord>();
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
    // The default is true, so reading false after the restart proves that the stored value wins.
    b->musicOn = false;
    b->Save();
    Restart();
    EXPECT_FALSE(BasicUserData::Ins()->musicOn);
    // Compares the complete object, so a field added to the record must be added here as well.
    EXPECT_EQ(ReadData("BasicUserData"),
              Json({{"userID", ""}, {"userName", ""}, {"facebookID", ""}, {"soundOn", true}, {"musicOn", false}}));
}

TEST_F(LocalDataTest, GetIsEmptyOnceTheStoreIsGone) {
    LocalData::Get<ProbeRecord>();
    eng::Object::DestroyImmediate(LocalData::Ins()->gameObject());
    // Get does not build a new store once the old one is destroyed, so callers must expect null
    // during shutdown.
    EXPECT_EQ(LocalData::Get<ProbeRecord>(), nullptr);
}

TEST_F(LocalDataTest, PasswordComesFromTheSettingsAndFilesStayPlainText) {
    EXPECT_EQ(LocalData::Ins()->password(), "lumbrotaxe");
    EXPECT_FALSE(LocalData::useEncode);
    LocalData::Get<ProbeRecord>()->Save();
    // Reading it back with a bare JSON parser works only because the file is not encoded.
    EXPECT_EQ(ReadData("ProbeRecord")["text"], "first run");
}

}  // namespace
