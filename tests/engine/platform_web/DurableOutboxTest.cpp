/*
 * Checks that a file-backed queue of JSON records keeps them through reopening, removal, a torn
 * last line and a killed writer. Tests open a second DurableOutbox on the same path to see what
 * really reached the disk. The fixture gives each test its own folder and collects the log
 * messages.
 */
#include "engine/platform/DurableOutbox.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Debug.h"

namespace {

namespace fs = std::filesystem;
using eng::DurableOutbox;

class DurableOutboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs at the same time apart. An earlier process may
        // have had the same id, so leftovers are removed first.
        dir = fs::temp_directory_path() / ("od_outbox_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "events.jsonl";
        eng::Debug::SetSink([this](eng::LogType, const std::string& m) { logs.push_back(m); });
    }
    void TearDown() override {
        // The sink points to this fixture, so it has to go before the fixture does.
        eng::Debug::SetSink({});
        fs::remove_all(dir);
    }
    fs::path dir, file;
    std::vector<std::string> logs;
};

TEST_F(DurableOutboxTest, AppendsKeepOrderAndSurviveReopening) {
    {
        // The inner scope closes the first outbox before the second one opens the file.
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
    // These are sequence numbers, which start at 1, not values of n. Removing 1, 2 and 4 drops n =
    // 0, 1 and 3 and leaves 2 and 4.
    ASSERT_TRUE(box.Remove({1, 2, 4}));
    box.Append({{"n", 5}});  // appending after a rewrite goes to the new file
    const auto left = box.Peek();
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].record["n"], 2);
    EXPECT_EQ(left[1].record["n"], 4);
    EXPECT_EQ(left[2].record["n"], 5);
    // The sixth append gets 6: numbers are not given out again after a removal, so an
    // acknowledgement can't hit a newer record.
    EXPECT_EQ(left[2].seq, 6u);
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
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
    // The torn text has no line end. The new record must not be joined to it, or it would become
    // unreadable too.
    ASSERT_TRUE(box.Append({{"n", 3}}));
    const auto all = box.Peek();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].record["n"], 3);
}

// A writer killed at random moments: every append that returned has to be in the file.
TEST_F(DurableOutboxTest, EveryCompletedAppendSurvivesAKill) {
    // The child sends the number of each finished append through the pipe, which tells the parent
    // how many records the file must hold at least.
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFd[0]);
        DurableOutbox box(file);
        for (int i = 0;; ++i) {
            // On an error the child leaves with _exit, which skips the test framework's cleanup in
            // the copied process; the codes 3 and 4 tell a failed append from a failed report.
            if (!box.Append({{"n", i}, {"pad", std::string(200, 'x')}})) ::_exit(3);
            // Report each append only after it returned.
            if (::write(pipeFd[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
        }
    }
    ::close(pipeFd[1]);
    // Starts at -1 so that no report means no required record. After more than 40 appends the
    // child is killed, and the second loop empties the pipe, because reports already sent count as
    // well. It ends since the parent has closed its own write end.
    int last = -1;
    int value = 0;
    while (last < 40 && ::read(pipeFd[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
    ::kill(child, SIGKILL);
    while (::read(pipeFd[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
    ::close(pipeFd[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // An exit with code 3 or 4 fails here, so the child was still appending when the kill came.
    ASSERT_TRUE(WIFSIGNALED(status));

    DurableOutbox box(file);
    const auto all = box.Peek();
    // There may be more records than reports: the kill can fall between an append and its report.
    ASSERT_GE(all.size(), static_cast<size_t>(last + 1));
    for (int i = 0; i <= last; ++i) EXPECT_EQ(all[i].record["n"], i);
}

}  // namespace
