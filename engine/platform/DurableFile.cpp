/*
 * Replaces a text file by way of a synced temporary file and a rename, creating the parent folders
 * if needed. Errors go to the log and the caller gets only true or false.
 */
#include "engine/platform/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Debug.h"

namespace eng {

namespace fs = std::filesystem;

bool DurableFile::WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // After 4 of 10 bytes are written, the next call sends the remaining 6 from offset 4.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool DurableFile::Replace(const fs::path& file, const std::string& text) {
    std::error_code ec;
    // The result isn't checked here, because a folder that couldn't be made shows up as a failed
    // open below.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const fs::path tmp = file.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("Can't write " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    // Synced before the rename, so the new name doesn't lead to data still missing from the disk.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        Debug::LogError("Writing " + file.string() + " failed");
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        Debug::LogError("Can't replace " + file.string() + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file is already replaced by now, so a folder that can't be opened doesn't turn the
    // result into a failure.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace eng
