/*
 * Checks how writes to the data folder turn into copies to the browser's storage, with a fake
 * store in the browser's place. A crash-safe write on the main thread makes PageStorage call the
 * installed sync function with a Done callback, and the copy counts as running until that callback
 * is called with its result. The fake store holds the callbacks, so a test decides when a copy
 * ends and whether it succeeded, and reads the counters and flags in between.
 */
#include "engine/platform/PageStorage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DurableOutbox.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SaveGame.h"
#include "tests/engine/platform/TempDataDir.h"
#include "tests/support/EngineTest.h"

using eng::PageStorage;

namespace {

// A browser store whose copies end when the test says so.
struct FakeStore {
    std::vector<PageStorage::Done> running;
    void Install() {
        PageStorage::SetSync([this](PageStorage::Done done) { running.push_back(std::move(done)); });
    }
    // Ends the oldest running copy. The callback is moved out and erased before it is called,
    // because it may start the queued copy at once; that pushes into running, which could move the
    // vector's elements during the call.
    void Finish(bool ok = true) {
        ASSERT_FALSE(running.empty());
        PageStorage::Done done = std::move(running.front());
        running.erase(running.begin());
        done(ok);
    }
};

class PageStorageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir.Use();
        store.Install();
    }
    void Write(const std::string& name) { ASSERT_TRUE(eng::AtomicFile::Write(dir / name, "{}")); }

    TempDataDir dir;
    FakeStore store;
};

TEST_F(PageStorageTest, EveryCrashSafeWriteIsCopiedToTheStore) {
    struct Case {
        const char* what;
        std::function<bool(const TempDataDir&)> write;
    };
    // The order matters: the removal deletes the file "a" that the first case wrote.
    const std::vector<Case> cases = {
        {"a whole-file write", [](const TempDataDir& d) { return eng::AtomicFile::Write(d / "a", "1"); }},
        {"a removal", [](const TempDataDir& d) { return eng::AtomicFile::Remove(d / "a"); }},
        {"a file kept aside", [](const TempDataDir& d) {
             eng::AtomicFile::Write(d / "b", "x");
             return !eng::AtomicFile::KeepAside(d / "b").empty();
         }},
        {"a saved record", [](const TempDataDir&) { return eng::SaveGame::Save("UserCurrency", {{"Gold", 5}}); }},
        {"the preferences", [](const TempDataDir&) {
             eng::PlayerPrefs::SetInt("sound", 0);
             return eng::PlayerPrefs::Save();
         }},
        {"an outbox line", [](const TempDataDir& d) { return eng::DurableOutbox(d / "outbox.jsonl").Append({{"e", 1}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = PageStorage::flushes();
        ASSERT_TRUE(c.write(dir));
        EXPECT_GT(PageStorage::flushes(), before);
        while (!store.running.empty()) store.Finish();
        // Ending a copy can start the queued one, so the loop above runs until no callback is
        // left, and the next case begins with nothing running.
        EXPECT_FALSE(PageStorage::flushing());
    }
}

TEST_F(PageStorageTest, WritesDuringACopyWaitForOneMoreCopy) {
    // Four writes make two copies: "a" starts the first, while "b", "c" and "d" arrive during it
    // and are covered by the second.
    Write("a");
    ASSERT_EQ(store.running.size(), 1u);
    Write("b");
    Write("c");
    Write("d");
    // Never two copies at once, and the three writes share the one that follows.
    EXPECT_EQ(store.running.size(), 1u);
    EXPECT_TRUE(PageStorage::queued());
    // The queued copy starts inside this call, so the one entry in running afterwards is a new
    // one.
    store.Finish();
    EXPECT_EQ(store.running.size(), 1u);
    EXPECT_FALSE(PageStorage::queued());
    store.Finish();
    EXPECT_FALSE(PageStorage::flushing());
    EXPECT_EQ(PageStorage::flushes(), 2);
    // Quiet again: the next write starts a copy of its own at once.
    Write("e");
    EXPECT_EQ(store.running.size(), 1u);
    EXPECT_EQ(PageStorage::flushes(), 3);
}

TEST_F(PageStorageTest, AFailedCopyIsSaidOnceAndRetriedAtTheNextWrite) {
    // Each write finds the previous copy already ended, so three writes make three copies and
    // three failures, but only the first failure may log a warning.
    for (int i = 0; i < 3; ++i) {
        Write("a");
        store.Finish(false);
    }
    EXPECT_EQ(PageStorage::failures(), 3);
    int warnings = 0;
    for (const auto& [type, text] : logs) warnings += type == eng::LogType::Warning && text.find("browser's storage") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    Write("a");
    EXPECT_TRUE(PageStorage::flushing());
    store.Finish(true);
    EXPECT_FALSE(PageStorage::flushing());
}

TEST_F(PageStorageTest, AStoreThatAnswersAtOnceStillCopiesOncePerWrite) {
    int copies = 0;
    // Done is called before the sync function returns, so a copy ends inside the very call that
    // starts it. Nothing may be left marked as running or queued, or the second write would not
    // get its own copy.
    PageStorage::SetSync([&copies](PageStorage::Done done) {
        ++copies;
        done(true);
    });
    Write("a");
    Write("b");
    EXPECT_EQ(copies, 2);
    EXPECT_FALSE(PageStorage::flushing());
    EXPECT_FALSE(PageStorage::queued());
}

TEST_F(PageStorageTest, WithoutLastingStorageTheGamePlaysOnMemory) {
    // Saving and loading still work on the data folder; only the copy is left out, so the sync
    // function is not called and the count stays at 0.
    PageStorage::SetPersistent(false);
    EXPECT_TRUE(eng::SaveGame::Save("UserCurrency", {{"Gold", 7}}));
    EXPECT_EQ(eng::SaveGame::Load("UserCurrency")->at("Gold"), 7);
    EXPECT_TRUE(store.running.empty());
    EXPECT_EQ(PageStorage::flushes(), 0);
}

TEST_F(PageStorageTest, ACopyEndingAfterAResetLeavesTheNewStateAlone) {
    Write("a");
    Write("b");
    // The copy for "a" is running and "b" is queued when the callback is taken. Called after the
    // reset, it must neither count a failure nor start the copy that "b" was waiting for.
    PageStorage::Done late = std::move(store.running.front());
    store.running.clear();
    PageStorage::Reset();
    // Installed again before the late call, so that a copy started by it would show up in running.
    store.Install();
    late(false);
    EXPECT_FALSE(PageStorage::flushing());
    EXPECT_EQ(PageStorage::failures(), 0);
    EXPECT_TRUE(store.running.empty());
}

}  // namespace

TEST_F(PageStorageTest, WritesFromOtherThreadsStartNoCopy) {
    // Sound caches and the analytics outbox write from their own threads; the copy's state
    // belongs to the main thread, which the browser's only thread is.
    std::thread worker([this] {
        EXPECT_TRUE(eng::AtomicFile::Write(dir / "cache", "x"));
        EXPECT_TRUE(eng::DurableOutbox(dir / "outbox.jsonl").Append({{"e", 1}}));
    });
    // Joined before running is read, so the two threads do not touch the vector at the same time.
    worker.join();
    EXPECT_TRUE(store.running.empty());
    EXPECT_EQ(PageStorage::flushes(), 0);
    // A write on the main thread still starts a copy at once, so the worker's writes left nothing
    // marked as running.
    Write("a");
    EXPECT_EQ(store.running.size(), 1u);
}
