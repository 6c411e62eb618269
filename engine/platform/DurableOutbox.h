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
// Each record gets a sequence number "seq" and an "id". A torn last line (a kill in the
// middle of a write) is skipped on reading and logged; it never costs the lines before it.
// Removing records rewrites the file through a temporary file and an atomic rename.
//
// "seq" never repeats in the life of the data folder: the highest number handed out is kept
// beside the file (<file>.seq) before a rewrite can take it out of the file. "id" is random
// (128 bits), so it stays unique even where the numbering could not be kept; it is what a
// receiver drops duplicates by and what Remove matches.
//
// Only a regular file is used: a link in its place is never followed and a pipe or device
// never waited on; such an outbox refuses every append (with a message) and reads as empty.
class DurableOutbox {
public:
    struct Entry {
        uint64_t seq = 0;
        std::string id;
        nlohmann::json record;
    };

    explicit DurableOutbox(std::filesystem::path file);
    ~DurableOutbox();
    DurableOutbox(const DurableOutbox&) = delete;
    DurableOutbox& operator=(const DurableOutbox&) = delete;

    // Appends `record` (an object) with the next "seq" and a new "id"; false (and a log
    // line) when the disk refused it.
    bool Append(nlohmann::json record);
    // The records in order, at most `max` of them.
    std::vector<Entry> Peek(size_t max = SIZE_MAX) const;
    // Drops the records with these ids, and only those; false when the file couldn't be
    // rewritten (the records then stay).
    bool Remove(const std::set<std::string>& ids);
    size_t Count() const;
    const std::filesystem::path& file() const { return file_; }
    // The file beside the outbox that keeps the highest "seq" handed out.
    std::filesystem::path SeqFile() const;

private:
    struct Scan {
        std::vector<Entry> entries;
        uint64_t lastSeq = 0;
        bool endsWithNewline = true;
        bool missingIds = false;
        bool refused = false;
    };
    Scan Read(bool log) const;
    bool OpenForAppend();
    void CloseFile();
    bool Rewrite(const std::vector<Entry>& keep);
    void Refuse(const std::string& why) const;

    std::filesystem::path file_;
    int fd_ = -1;
    uint64_t lastSeq_ = 0;
    bool needsNewline_ = false;
    mutable bool warnedRefused_ = false;
};

}  // namespace eng
