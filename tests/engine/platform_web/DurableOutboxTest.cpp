/*
 * Exercises a queue of JSON records kept in one file, mostly by writing through a DurableOutbox
 * and checking what Peek returns, often after opening the same path again. The fixture gives each
 * test an empty directory and collects the engine's log messages, so a refusal can be checked by
 * its return value and by its text. Some cases plant the file themselves, and the last one forks a
 * writer, kills it and reads what it left behind.
 */
#include "engine/platform/DurableOutbox.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"

namespace {

namespace fs = std::filesystem;
using eng::DurableOutbox;

class DurableOutboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps test processes running side by side out of each other's
        // directories.
        dir = fs::temp_directory_path() / ("od_outbox_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "events.jsonl";
        eng::Debug::SetSink([this](eng::LogType, const std::string& m) { logs.push_back(m); });
    }
    void TearDown() override {
        // The sink's lambda holds this fixture's pointer, so it has to be replaced before the
        // fixture is destroyed.
        eng::Debug::SetSink({});
        fs::remove_all(dir);
    }
    fs::path dir, file;
    std::vector<std::string> logs;
};

TEST_F(DurableOutboxTest, AppendsKeepOrderAndSurviveReopening) {
    {
        // The inner scope destroys this outbox before the next one opens the file.
        DurableOutbox box(file);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(box.Append({{"n", i}}));
    }
    DurableOutbox again(file);
    ASSERT_TRUE(again.Append({{"n", 3}}));
    const auto all = again.Peek();
    ASSERT_EQ(all.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(all[i].record["n"], i);
        EXPECT_EQ(all[i].seq, static_cast<uint64_t>(i + 1));  // numbering goes on after a reopen
    }
    EXPECT_EQ(again.Peek(2).size(), 2u);
}

TEST_F(DurableOutboxTest, RemoveDropsOnlyTheAcknowledgedRecords) {
    DurableOutbox box(file);
    for (int i = 0; i < 5; ++i) box.Append({{"n", i}});
    // Remove takes ids, and the outbox assigns those itself, so they have to be read back first.
    const auto before = box.Peek();
    // Drops n = 0, 1 and 3. The gap at 2 shows that removal goes by id and does not just cut off
    // the front.
    ASSERT_TRUE(box.Remove({before[0].id, before[1].id, before[3].id}));
    box.Append({{"n", 5}});  // appending after a rewrite goes to the new file
    const auto left = box.Peek();
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].record["n"], 2);
    EXPECT_EQ(left[1].record["n"], 4);
    EXPECT_EQ(left[2].record["n"], 5);
    // Five numbers were used before the removal, so the sixth append gets 6 although only two
    // records were left.
    EXPECT_EQ(left[2].seq, 6u);
    EXPECT_FALSE(fs::exists(eng::AtomicFile::TempPathFor(file)));
}

// Emptied by an upload, then opened by the next run: the numbers go on, they don't start over.
TEST_F(DurableOutboxTest, NumbersAndIdsNeverRepeatAfterTheOutboxWasEmptied) {
    // Both sets live outside the loop, so a value repeated in a later run makes insert report
    // false.
    std::set<std::string> ids;
    std::set<uint64_t> seqs;
    for (int run = 0; run < 3; ++run) {
        DurableOutbox box(file);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(box.Append({{"run", run}}));
        std::set<std::string> sent;
        for (const auto& e : box.Peek()) {
            EXPECT_TRUE(seqs.insert(e.seq).second) << "seq " << e.seq << " came twice";
            EXPECT_TRUE(ids.insert(e.id).second) << "id " << e.id << " came twice";
            EXPECT_EQ(e.record["id"], e.id);
            sent.insert(e.id);
        }
        ASSERT_TRUE(box.Remove(sent));
        EXPECT_EQ(box.Count(), 0u);
    }
    // The set is ordered, so its last element is the largest: three runs of three appends end at
    // 9.
    EXPECT_EQ(*seqs.rbegin(), 9u);
}

// A file from an older build: no ids, and two records that share a number.
TEST_F(DurableOutboxTest, RecordsWithoutIdsGetTheirOwnAndRemovalTakesOnlyTheAcknowledged) {
    {
        std::ofstream out(file, std::ios::binary);
        // The newlines sit in ordinary literals because a raw string would keep the backslash and
        // the n as two characters.
        out << R"({"n":0,"seq":1})" "\n" R"({"n":1,"seq":2})" "\n" R"({"n":2,"seq":1})" "\n";
    }
    DurableOutbox box(file);
    const auto all = box.Peek();
    ASSERT_EQ(all.size(), 3u);
    std::set<std::string> ids;
    for (const auto& e : all) ids.insert(e.id);
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(DurableOutbox(file).Peek()[2].id, all[2].id);  // given once, kept in the file
    ASSERT_TRUE(box.Remove({all[0].id}));
    const auto left = box.Peek();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].record["n"], 1);
    EXPECT_EQ(left[1].record["n"], 2);  // same seq as the removed one, still there
    ASSERT_TRUE(box.Append({{"n", 3}}));
    // The records left carry 2 and then 1, so the next number follows the highest one, not the
    // last record's.
    EXPECT_EQ(box.Peek().back().seq, 3u);
}

// Something else in the outbox's place: a link is not written through, a pipe not waited on.
TEST_F(DurableOutboxTest, ALinkOrAPipeInPlaceOfTheFileIsRefusedWithAMessage) {
    const fs::path target = dir / "system-file";
    {
        std::ofstream out(target);
        out << "precious\n";
    }
    fs::create_symlink(target, file);
    {
        DurableOutbox box(file);
        EXPECT_FALSE(box.Append({{"n", 1}}));
        EXPECT_EQ(box.Count(), 0u);
        EXPECT_FALSE(box.Remove({"x"}));
    }
    std::ifstream in(target);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "precious\n");
    EXPECT_TRUE(fs::is_symlink(file));
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.back().find("symbolic link"), std::string::npos) << logs.back();

    // Removes the link itself, not its target; mkfifo fails if the path still exists.
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    // Without this, messages from the symlink half could satisfy the check that something was
    // logged.
    logs.clear();
    DurableOutbox box(file);  // would block forever reading a pipe with no writer
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_FALSE(box.Append({{"n", 1}}));
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.back().find("not a regular file"), std::string::npos) << logs.back();
}

TEST_F(DurableOutboxTest, ATornLastLineIsSkippedAndLoggedAndLaterAppendsStayReadable) {
    {
        DurableOutbox box(file);
        box.Append({{"n", 0}});
        box.Append({{"n", 1}});
    }
    {
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << "{\"n\":2,\"se";  // the write a kill interrupted
    }
    DurableOutbox box(file);
    EXPECT_EQ(box.Count(), 2u);
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.back().find("torn last line"), std::string::npos);
    // The fragment has no newline. A record glued onto it would be unreadable, and Peek would
    // return two records instead of three.
    ASSERT_TRUE(box.Append({{"n", 3}}));
    const auto all = box.Peek();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].record["n"], 3);
}

// A writer killed at random moments: every append that returned has to be in the file.
TEST_F(DurableOutboxTest, EveryCompletedAppendSurvivesAKill) {
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFd[0]);
        DurableOutbox box(file);
        for (int i = 0;; ++i) {
            // The child leaves by _exit, so it never returns into the test framework copied by
            // fork.
            if (!box.Append({{"n", i}, {"pad", std::string(200, 'x')}})) ::_exit(3);
            // Report each append only after it returned.
            if (::write(pipeFd[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
        }
    }
    ::close(pipeFd[1]);
    // Stays -1 if nothing was reported. The kill follows once index 40 has arrived; the pipe is
    // then drained, since the child may have reported more in between.
    int last = -1;
    int value = 0;
    while (last < 40 && ::read(pipeFd[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
    ::kill(child, SIGKILL);
    while (::read(pipeFd[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
    ::close(pipeFd[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that stopped by itself with code 3 or 4 fails here.
    ASSERT_TRUE(WIFSIGNALED(status));

    DurableOutbox box(file);
    const auto all = box.Peek();
    // The kill can land after an append but before its report, so extra records are allowed: last
    // = 40 needs at least 41.
    ASSERT_GE(all.size(), static_cast<size_t>(last + 1));
    for (int i = 0; i <= last; ++i) EXPECT_EQ(all[i].record["n"], i);
}

}  // namespace
