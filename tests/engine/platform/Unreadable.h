#pragma once
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

// Files the game may not read. Permission bits don't stop root, so as root the check runs in a
// child process that has become the unprivileged "nobody" (65534), with the data folder handed to
// that user; the unreadable file keeps mode 000. When no such switch is possible the check is
// skipped, with the reason.
namespace unreadable {

constexpr uid_t kNobody = 65534;

// Gives `dir` and everything under it to the user the check runs as (a no-op unless root).
inline void HandOver(const std::filesystem::path& dir) {
    if (::geteuid() != 0) return;
    [[maybe_unused]] int r = ::chown(dir.c_str(), kNobody, kNobody);
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        r = ::lchown(e.path().c_str(), kNobody, kNobody);
}

// Becomes a user that permission bits apply to; false when that can't be done.
inline bool DropRoot() {
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && ::geteuid() != 0;
}

// Whether a child process could drop root (a probe in a throw-away child).
inline bool DropRootPossible() {
    if (::geteuid() != 0) return true;
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(DropRoot() ? 0 : 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `body` where `file` cannot be read: here when not root, else in a child that dropped root.
// The body's gtest failures fail the calling test. Call HandOver on the data folder first.
inline void Check(const std::filesystem::path& file, const std::function<void()>& body) {
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    if (::geteuid() != 0) {
        body();
        return;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (!DropRoot()) ::_exit(77);
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "running as root and can't become an unprivileged user: an unreadable file can't be made";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the check failed in the unprivileged child";
}

}  // namespace unreadable
