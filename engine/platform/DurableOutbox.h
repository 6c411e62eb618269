#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace eng {

// An append-only file of JSON records, one per line, that survives crashes and kills:
// every append is written whole and flushed to the disk (fsync) before it returns.
// Each record gets a sequence number "seq". A torn last line (a kill in the middle of
// a write) is skipped on reading and logged; it never costs the lines before it.
// Removing records rewrites the file through a temporary file and an atomic rename.
class DurableOutbox {
public:
    struct Entry {
        uint64_t seq = 0;
        nlohmann::json record;
    };

    explicit DurableOutbox(std::filesystem::path file);
    ~DurableOutbox();
    DurableOutbox(const DurableOutbox&) = delete;
    DurableOutbox& operator=(const DurableOutbox&) = delete;

    // Appends `record` (an object) with the next "seq"; false (and a log line) when
    // the disk refused it.
    bool Append(nlohmann::json record);
    // The records in order, at most `max` of them.
    std::vector<Entry> Peek(size_t max = SIZE_MAX) const;
    // Drops the records with these numbers; false when the file couldn't be rewritten
    // (the records then stay).
    bool Remove(const std::set<uint64_t>& seqs);
    size_t Count() const;
    const std::filesystem::path& file() const { return file_; }

private:
    struct Scan {
        std::vector<Entry> entries;
        uint64_t lastSeq = 0;
        bool endsWithNewline = true;
    };
    Scan Read(bool log) const;
    bool OpenForAppend();
    void CloseFile();

    std::filesystem::path file_;
    int fd_ = -1;
    uint64_t lastSeq_ = 0;
    bool needsNewline_ = false;
};

}  // namespace eng
