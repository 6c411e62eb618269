/*
 * Replaces, reads, deletes and sets aside whole files with plain POSIX calls. A write fills a
 * temporary file beside the target, syncs it, renames it over the target and then syncs the
 * folder; that order keeps the old content in place until the new one is complete on disk. Data
 * writes, final renames and deletions first pass a shared counter, which can kill the process or
 * copy the data folder at that point. Once a change has gone through, PageStorage is told of it.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "engine/core/Clock.h"
#include "engine/platform/Application.h"
#include "engine/platform/PageStorage.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// The default err is read at the moment of the call, so callers build the message before a close
// or unlink can overwrite errno.
std::string ErrnoText(const std::string& what, const fs::path& p, int err = errno) {
    return what + " " + p.string() + ": " + std::strerror(err);
}

// write may accept only part of the data, so the loop advances by what was taken: with 10 bytes
// and a first write of 4, the next asks for 6 from offset 4. Empty data makes no write and
// succeeds.
bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        // Counted per attempt, so a partial or interrupted write moves the count on again.
        AtomicFile::MutationPoint();
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool SyncFolder(const fs::path& dir) {
    // A bare file name has an empty parent path, which stands for the current folder here.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

}  // namespace

namespace {
struct KillPoint {
    long at = 0;
    std::atomic<long> count{0};  // the analytics outbox may write from its worker thread
    fs::path snapshots;
};
// The environment is read once, on the first call. KillAtMutation comes through here as well, so
// the value it sets lands after that and wins.
KillPoint& Kill() {
    static KillPoint k;
    static const bool fromEnvironment = [] {
        if (const char* v = std::getenv("OD_KILL_AT_WRITE")) k.at = std::strtol(v, nullptr, 10);
        if (const char* v = std::getenv("OD_SNAPSHOT_WRITES")) k.snapshots = v;
        return true;
    }();
    (void)fromEnvironment;
    return k;
}
}  // namespace

void AtomicFile::KillAtMutation(long k) {
    Kill().at = k;
    Kill().count = 0;
}

void AtomicFile::MutationPoint() {
    KillPoint& k = Kill();
    const long n = ++k.count;
    // A Write whose data goes out in one piece passes here twice, before the data and before the
    // rename. With at = 2 the process dies leaving a complete temporary file and the old target.
    if (k.at > 0 && n == k.at) ::raise(SIGKILL);
    if (!k.snapshots.empty()) {
        std::error_code ec;
        const fs::path to = k.snapshots / std::to_string(n);
        fs::create_directories(to, ec);
        // Links are copied as links, and errors end in ec and are dropped, so a failed snapshot
        // doesn't stop the write.
        fs::copy(Application::persistentDataPath(), to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    }
}

// "saves/a.json" gives "saves/.a.json.tmp". Staying in the same folder matters because rename
// can't cross file systems.
fs::path AtomicFile::TempPathFor(const fs::path& path) {
    return path.parent_path() / ("." + path.filename().string() + ".tmp");
}

bool AtomicFile::Write(const fs::path& path, std::string_view data, std::string* error, mode_t mode) {
    auto fail = [&](const std::string& msg) {
        if (error) *error = msg;
        return false;
    };
    const fs::path tmp = TempPathFor(path);
    // Whatever a killed write (or anybody else) left under the temporary name goes first, so that
    // O_EXCL below creates a fresh file of ours and never opens a planted link or FIFO.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return fail(ErrnoText("can't replace", tmp));
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return fail(ErrnoText("can't create", tmp));
    if (!WriteAll(fd, data)) {
        const std::string msg = ErrnoText("can't write", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(msg);
    }
    // The data has to reach the disk before the rename, or a power cut could leave the final name
    // on an empty or partial file.
    if (::fsync(fd) != 0) {
        const std::string msg = ErrnoText("can't sync", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(msg);
    }
    if (::close(fd) != 0) {
        const std::string msg = ErrnoText("can't close", tmp);
        ::unlink(tmp.c_str());
        return fail(msg);
    }
    MutationPoint();
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const std::string msg = ErrnoText("can't replace", path);
        ::unlink(tmp.c_str());
        return fail(msg);
    }
    // The rename is only durable once the folder entry is on disk.
    if (!SyncFolder(path.parent_path())) return fail(ErrnoText("can't sync the folder of", path));
    PageStorage::Changed();
    return true;
}

std::optional<std::string> AtomicFile::Read(const fs::path& path, std::string* error, Problem* problem) {
    auto fail = [&](Problem p, const std::string& msg) -> std::optional<std::string> {
        if (problem) *problem = p;
        if (error) *error = msg;
        return std::nullopt;
    };
    if (problem) *problem = Problem::None;
    // O_NONBLOCK makes opening a FIFO return at once instead of waiting for a writer; the fstat
    // check below then turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved first, because the lstat below may overwrite errno.
        const int err = errno;
        if (err == ENOENT) return fail(Problem::Missing, {});
        if (err == ELOOP) return fail(Problem::NotRegular, path.string() + " is a link");
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return fail(Problem::NotRegular, path.string() + " is " + KindOf(st.st_mode));
        return fail(Problem::Unreadable, ErrnoText("can't open", path, err));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const std::string kind = KindOf(st.st_mode);
        ::close(fd);
        return fail(Problem::NotRegular, path.string() + " is " + kind);
    }
    std::string out;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string msg = ErrnoText("can't read", path);
            ::close(fd);
            return fail(Problem::Unreadable, msg);
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    // An empty file comes back as an empty string, which callers can tell from nullopt.
    return out;
}

bool AtomicFile::Remove(const fs::path& path, std::string* error) {
    MutationPoint();
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        if (error) *error = ErrnoText("can't remove", path);
        return false;
    }
    if (!SyncFolder(path.parent_path())) {
        if (error) *error = ErrnoText("can't sync the folder of", path);
        return false;
    }
    PageStorage::Changed();
    return true;
}

fs::path AtomicFile::KeepAside(const fs::path& path, std::string* error) {
    const fs::path dir = path.parent_path();
    const std::string base = path.filename().string() + ".corrupt-" + Clock::UtcNow().ToCompactUtcString();
    fs::path to = dir / base;
    std::error_code ec;
    // symlink_status looks at the link itself, so even a dangling link counts as a taken name;
    // rename would otherwise replace it.
    for (int n = 2; fs::symlink_status(to, ec).type() != fs::file_type::not_found; ++n)
        to = dir / (base + "-" + std::to_string(n));
    MutationPoint();
    if (::rename(path.c_str(), to.c_str()) != 0) {
        if (error) *error = ErrnoText("can't keep aside", path);
        return {};
    }
    SyncFolder(dir);
    PageStorage::Changed();
    return to;
}

}  // namespace eng
