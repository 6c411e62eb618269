#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Whole-file writes that survive a crash or a kill at any instant: the data goes to a
// temporary file in the same folder, is flushed and synced, renamed over the old file,
// and the folder is synced. Readers see either the old or the new complete file.
// One writer per file at a time (the game's main thread).
//
// Files are opened without following links and without blocking: a link, a FIFO, a folder or a
// device in place of a file is reported, never read through or waited on.
class AtomicFile {
public:
    enum class Problem {
        None,
        Missing,     // nothing there
        NotRegular,  // a link, FIFO, folder, device... in place of the file
        Unreadable,  // a file that exists but cannot be read (permissions, I/O error)
    };

    // Returns false and fills `error` when the file could not be written; the old file is then
    // untouched. A new file gets `mode` (less the umask) from its creation on.
    static bool Write(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr,
                      mode_t mode = 0644);
    // The whole file, or nothing when it does not exist or cannot be read; `error` is left empty
    // when the file is just missing, `problem` says which case it was.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr,
                                           Problem* problem = nullptr);
    // Removes the file durably; true when it is gone (or was never there).
    static bool Remove(const std::filesystem::path& path, std::string* error = nullptr);
    // Renames whatever is at `path` (file, link, FIFO, folder) to "<name>.corrupt-<UTC yyyyMMddTHHmmssZ>"
    // beside it (with "-2", "-3"... when taken), so that what the player had is never silently lost.
    // Returns the new path, empty on failure (with `error` filled).
    static std::filesystem::path KeepAside(const std::filesystem::path& path, std::string* error = nullptr);
    // The temporary file a write of `path` goes through (hidden, beside it).
    static std::filesystem::path TempPathFor(const std::filesystem::path& path);

    // Test hook for kill-point searches: the process kills itself (SIGKILL, no clean-up) just
    // before its K-th write, rename or removal of a file from now on; 0 turns it off. With
    // OD_KILL_AT_WRITE=K in the environment a run starts with it set. With OD_SNAPSHOT_WRITES=DIR
    // instead, the data folder is copied to DIR/<K> at each such point: what a kill there leaves.
    static void KillAtMutation(long k);
    static void MutationPoint();
};

}  // namespace eng
