/*
 * Keeps a queue of JSON records in a file, one per line. The constructor scans the file for the
 * highest number and for an unfinished last line; Append continues from there through a descriptor
 * that stays open between calls. Peek, Count and Remove read the file afresh each time, so the
 * disk and not memory holds the records. Only the last number, the descriptor and the newline flag
 * are kept in the object.
 */
#include "engine/platform/DurableOutbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/platform/DurableFile.h"

namespace eng {

namespace fs = std::filesystem;


DurableOutbox::DurableOutbox(fs::path file) : file_(std::move(file)) {
    const Scan s = Read(true);
    lastSeq_ = s.lastSeq;
    needsNewline_ = !s.endsWithNewline;
}

DurableOutbox::~DurableOutbox() { CloseFile(); }

void DurableOutbox::CloseFile() {
    if (fd_ >= 0) ::close(fd_);
    // -1 marks the file as closed, so a second call does nothing and the next Append reopens it.
    fd_ = -1;
}

bool DurableOutbox::OpenForAppend() {
    if (fd_ >= 0) return true;
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        Debug::LogError("Outbox " + file_.string() + ": can't open for writing: " + std::strerror(errno));
        return false;
    }
    return true;
}

bool DurableOutbox::Append(nlohmann::json record) {
    // Anything but an object is wrapped, as 5 becomes {"value":5}, because "seq" needs an object
    // to live in.
    if (!record.is_object()) record = nlohmann::json{{"value", std::move(record)}};
    if (!OpenForAppend()) return false;
    const uint64_t seq = lastSeq_ + 1;
    // Overwrites a "seq" the caller may have put in the record.
    record["seq"] = seq;
    // A torn line left by a kill gets its own end, so the new record starts a clean line.
    std::string line = (needsNewline_ ? "\n" : "") + record.dump() + "\n";
    if (!DurableFile::WriteAll(fd_, line) || ::fsync(fd_) != 0) {
        Debug::LogError("Outbox " + file_.string() + ": append failed: " + std::strerror(errno));
        CloseFile();
        // If nothing was written after all, the extra newline only makes an empty line, which Read
        // skips.
        needsNewline_ = true;  // the part that did get written may lack its end
        return false;
    }
    needsNewline_ = false;
    lastSeq_ = seq;
    return true;
}

DurableOutbox::Scan DurableOutbox::Read(bool log) const {
    Scan s;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return s;
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string text = buf.str();
    // An empty file counts as ended, so its first record gets no leading newline.
    s.endsWithNewline = text.empty() || text.back() == '\n';
    size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        // A last line without a newline is still parsed and kept if it is complete JSON.
        if (last) end = text.size();
        const std::string line = text.substr(start, end - start);
        ++lineNo;
        start = end + 1;
        if (line.empty()) continue;
        // The false turns exceptions off: bad text comes back as a discarded value and costs only
        // its own line.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("seq") || !j["seq"].is_number_unsigned()) {
            if (log)
                Debug::LogWarning("Outbox " + file_.string() + ": skipping " +
                                  (last ? "a torn last line" : "a damaged line " + std::to_string(lineNo)));
            continue;
        }
        Entry e;
        e.seq = j["seq"].get<uint64_t>();
        e.record = std::move(j);
        // Takes the maximum instead of the last value, so the result doesn't depend on the order
        // of the lines.
        if (e.seq > s.lastSeq) s.lastSeq = e.seq;
        s.entries.push_back(std::move(e));
    }
    return s;
}

std::vector<DurableOutbox::Entry> DurableOutbox::Peek(size_t max) const {
    Scan s = Read(false);
    if (s.entries.size() > max) s.entries.resize(max);
    return std::move(s.entries);
}

size_t DurableOutbox::Count() const { return Read(false).entries.size(); }

bool DurableOutbox::Remove(const std::set<uint64_t>& seqs) {
    if (seqs.empty()) return true;
    const Scan s = Read(false);
    std::string text;
    // The file is rebuilt from the records that parsed, so damaged lines disappear here too.
    for (const auto& e : s.entries)
        if (!seqs.count(e.seq)) text += e.record.dump() + "\n";
    // The rename puts a new file under this name; a descriptor left open would go on appending to
    // the old one.
    CloseFile();
    if (!DurableFile::Replace(file_, text)) return false;
    // The rewritten text is empty or ends with a newline.
    needsNewline_ = false;
    return true;
}

}  // namespace eng
