#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Whole-file writes that survive a crash or a kill at any instant: the data goes to a
// temporary file in the same folder, is flushed and synced, renamed over the old file,
// and the folder is synced. Readers see either the old or the new complete file.
// One writer per file at a time (the game's main thread).
class AtomicFile {
public:
    // Returns false and fills `error` when the file could not be written; the old file is then untouched.
    static bool Write(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);
    // The whole file, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr);
    // The temporary file a write of `path` goes through (hidden, beside it).
    static std::filesystem::path TempPathFor(const std::filesystem::path& path);
};

}  // namespace eng
