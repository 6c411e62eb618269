/*
 * Replaces a file in steps so that its name leads to the old content or the new, not a mix. Write
 * fills and syncs a temporary file beside the target, renames it over the target, then syncs the
 * folder. A failure before the rename leaves the target alone, and each failure is reported
 * through the optional error text. Read returns the whole content as raw bytes.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Reads errno, so call it before any close or unlink, which may overwrite the value; that is why
// Write builds its message first.
std::string ErrnoText(const std::string& what, const fs::path& p) {
    return what + " " + p.string() + ": " + std::strerror(errno);
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped. A call
// interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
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
    // A bare file name has an empty parent path, which means the current folder.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

fs::path AtomicFile::TempPathFor(const fs::path& path) {
    // "saves/a.json" becomes "saves/.a.json.tmp". It must share the target's folder, since rename
    // can't cross file systems.
    return path.parent_path() / ("." + path.filename().string() + ".tmp");
}

bool AtomicFile::Write(const fs::path& path, std::string_view data, std::string* error) {
    auto fail = [&](const std::string& msg) {
        if (error) *error = msg;
        return false;
    };
    const fs::path tmp = TempPathFor(path);
    // O_TRUNC clears what an interrupted earlier write may have left. The folder isn't created
    // here, so it must exist.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(ErrnoText("can't create", tmp));
    if (!WriteAll(fd, data)) {
        const std::string msg = ErrnoText("can't write", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(msg);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    if (::fsync(fd) != 0) {
        const std::string msg = ErrnoText("can't sync", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(msg);
    }
    // close can still report a delayed write error, so the old file isn't replaced until it
    // succeeds.
    if (::close(fd) != 0) {
        const std::string msg = ErrnoText("can't close", tmp);
        ::unlink(tmp.c_str());
        return fail(msg);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const std::string msg = ErrnoText("can't replace", path);
        ::unlink(tmp.c_str());
        return fail(msg);
    }
    // The rename is only durable once the folder entry is on disk.
    if (!SyncFolder(path.parent_path())) return fail(ErrnoText("can't sync the folder of", path));
    return true;
}

std::optional<std::string> AtomicFile::Read(const fs::path& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file gives an empty error text, which lets callers tell "not there yet" from a
        // real failure.
        if (error) *error = errno == ENOENT ? std::string() : ErrnoText("can't open", path);
        return std::nullopt;
    }
    std::string out;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = ErrnoText("can't read", path);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

}  // namespace eng
