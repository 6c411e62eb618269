#pragma once
#include <filesystem>
#include <string>

namespace eng {

// Whole-file writes that a crash can't leave half done: the text goes to "<file>.tmp",
// is flushed to the disk, then renamed over the file (and the folder is flushed).
class DurableFile {
public:
    // False (and a log line) when the file couldn't be written; the old one then stays.
    static bool Replace(const std::filesystem::path& file, const std::string& text);
    // Writes everything, retrying interrupted writes.
    static bool WriteAll(int fd, const std::string& text);
};

}  // namespace eng
