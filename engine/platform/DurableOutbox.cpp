/*
 * Keeps a queue of JSON records in a line-per-record file, appended through one descriptor that
 * stays open between calls. Reads don't use that descriptor: they load and parse the whole file
 * again, so the file itself is the only copy of the records. Memory holds just the last number
 * given out and whether the file ends in an unfinished line, both recovered by the constructor.
 * Removal reads the records, filters them and replaces the file, after storing the last number in
 * the side file.
 */
#include "engine/platform/DurableOutbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PageStorage.h"
#include "engine/platform/RandomId.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

bool WriteWhole(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Opens `path` without following a link and without waiting on a pipe, and only when it
// is a regular file. -1 with `why` otherwise; -1 with errno ENOENT and no `why` when it
// simply isn't there (and `flags` don't create it).
int OpenRegular(const fs::path& path, int flags, std::string& why) {
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Kept aside because building the message may change errno, which callers inspect after a
        // -1.
        const int e = errno;
        if (e == ELOOP)
            why = "it is a symbolic link";
        else if (e == ENXIO)  // a pipe nobody reads, a socket
            why = "it is not a regular file";
        else if (e != ENOENT)
            why = std::strerror(e);
        errno = e;
        return -1;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
        ::close(fd);
        // EINVAL is this function's own mark for an object that opened but isn't a regular file;
        // OpenForAppend tests for it.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// The whole of a regular file; nullopt with `why` set when it is something else, nullopt
// without `why` when there is no file.
std::optional<std::string> ReadRegular(const fs::path& path, std::string& why) {
    std::string error;
    AtomicFile::Problem problem = AtomicFile::Problem::None;
    std::optional<std::string> text = AtomicFile::Read(path, &error, &problem);
    // A missing file leaves why untouched, and that is how callers tell it from a refused or
    // unreadable one.
    if (problem == AtomicFile::Problem::NotRegular)
        why = fs::is_symlink(path) ? "it is a symbolic link" : "it is not a regular file";
    else if (problem == AtomicFile::Problem::Unreadable)
        why = error;
    return text;
}

}  // namespace

// Numbering resumes from the larger of the highest "seq" in the records and the number in the side
// file. With records up to 7 and a stored 12, the next append gets 13. This has to be settled
// before the Rewrite below, which stores lastSeq_ again.
DurableOutbox::DurableOutbox(fs::path file) : file_(std::move(file)) {
    Scan s = Read(true);
    lastSeq_ = s.lastSeq;
    needsNewline_ = !s.endsWithNewline;
    std::string why;
    if (auto mark = ReadRegular(SeqFile(), why)) {
        char* end = nullptr;
        const unsigned long long v = std::strtoull(mark->c_str(), &end, 10);
        // end equal to the start means no digits were found, so such a mark is ignored.
        if (end != mark->c_str()) lastSeq_ = std::max<uint64_t>(lastSeq_, v);
    } else if (!why.empty()) {
        Debug::LogWarning("Outbox " + SeqFile().string() + " can't be read (" + why +
                          "); numbering goes on from the records");
    }
    // Records written before ids existed get theirs now, once, so they can be acknowledged.
    if (s.missingIds) {
        for (auto& e : s.entries)
            if (e.id.empty()) e.record["id"] = e.id = RandomId();
        Rewrite(s.entries);
    }
}

DurableOutbox::~DurableOutbox() { CloseFile(); }

fs::path DurableOutbox::SeqFile() const { return file_.string() + ".seq"; }

void DurableOutbox::CloseFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// Warns once per outbox object; the flag is mutable because const reads report through here too.
void DurableOutbox::Refuse(const std::string& why) const {
    if (warnedRefused_) return;
    warnedRefused_ = true;
    Debug::LogError("Outbox " + file_.string() + " is not used: " + why +
                    "; only a regular file is written or read there");
}

bool DurableOutbox::OpenForAppend() {
    if (fd_ >= 0) return true;
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    std::string why;
    fd_ = OpenRegular(file_, O_WRONLY | O_APPEND | O_CREAT, why);
    if (fd_ < 0) {
        // These codes mean that something other than a regular file is in the way, which is
        // reported once. Other failures are logged at each attempt.
        if (errno == ELOOP || errno == EINVAL || errno == ENXIO)
            Refuse(why);
        else
            Debug::LogError("Outbox " + file_.string() + ": can't open for writing: " + why);
        return false;
    }
    return true;
}

bool DurableOutbox::Append(nlohmann::json record) {
    // A bare value is wrapped so it can carry "seq" and "id": 5 becomes {"value":5}.
    if (!record.is_object()) record = nlohmann::json{{"value", std::move(record)}};
    if (!OpenForAppend()) return false;
    const uint64_t seq = lastSeq_ + 1;
    record["seq"] = seq;
    record["id"] = RandomId();
    // A torn line left by a kill gets its own end, so the new record starts a clean line.
    std::string line = (needsNewline_ ? "\n" : "") + record.dump() + "\n";
    // dump() escapes line breaks inside strings, so a record stays on one line. The append counts
    // as done only after fsync, and lastSeq_ moves on only then.
    if (!WriteWhole(fd_, line) || ::fsync(fd_) != 0) {
        Debug::LogError("Outbox " + file_.string() + ": append failed: " + std::strerror(errno));
        CloseFile();
        // If nothing was written after all, the extra newline merely makes an empty line, which
        // Read skips.
        needsNewline_ = true;  // the part that did get written may lack its end
        return false;
    }
    needsNewline_ = false;
    lastSeq_ = seq;
    PageStorage::Changed();
    return true;
}

// Collects the usable records in file order along with what the constructor needs to resume. A
// missing file gives an empty scan that isn't refused, while an unreadable one sets refused.
DurableOutbox::Scan DurableOutbox::Read(bool log) const {
    Scan s;
    std::string why;
    const std::optional<std::string> text = ReadRegular(file_, why);
    if (!text) {
        if (!why.empty()) {
            s.refused = true;
            Refuse(why);
        }
        return s;
    }
    s.endsWithNewline = text->empty() || text->back() == '\n';
    size_t start = 0;
    int lineNo = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        // A last line without a newline is still kept if it parses as a whole record; it is called
        // torn only when it doesn't.
        const bool last = end == std::string::npos;
        if (last) end = text->size();
        const std::string_view line(text->data() + start, end - start);
        ++lineNo;
        start = end + 1;
        if (line.empty()) continue;
        nlohmann::json j = JsonText::Parse(line);
        // Negative, fractional or absent numbers make a line unusable, since ordering and
        // numbering rest on an unsigned "seq".
        if (j.is_discarded() || !j.is_object() || !j.contains("seq") || !j["seq"].is_number_unsigned()) {
            if (log)
                Debug::LogWarning("Outbox " + file_.string() + ": skipping " +
                                  (last ? "a torn last line" : "a damaged line " + std::to_string(lineNo)));
            continue;
        }
        Entry e;
        e.seq = j["seq"].get<uint64_t>();
        if (auto id = j.find("id"); id != j.end() && id->is_string() && !id->get_ref<const std::string&>().empty())
            e.id = id->get<std::string>();
        else
            s.missingIds = true;
        e.record = std::move(j);
        if (e.seq > s.lastSeq) s.lastSeq = e.seq;
        s.entries.push_back(std::move(e));
    }
    return s;
}

std::vector<DurableOutbox::Entry> DurableOutbox::Peek(size_t max) const {
    // max trims the result only after the full file is parsed, so a small max doesn't make the
    // call cheaper.
    Scan s = Read(false);
    if (s.entries.size() > max) s.entries.resize(max);
    return std::move(s.entries);
}

size_t DurableOutbox::Count() const { return Read(false).entries.size(); }

// Only the records passed in survive, so lines that Read skipped are gone afterwards.
bool DurableOutbox::Rewrite(const std::vector<Entry>& keep) {
    std::string error;
    // The highest number goes beside the file first: the rewrite may take it out.
    if (!AtomicFile::Write(SeqFile(), std::to_string(lastSeq_) + "\n", &error)) {
        Debug::LogError("Outbox " + file_.string() + ": can't keep its numbering, the records stay: " + error);
        return false;
    }
    std::string text;
    for (const auto& e : keep) text += e.record.dump() + "\n";
    // The rename puts a new file under this name. A descriptor left open would go on appending to
    // the replaced one, so the next Append has to open again.
    CloseFile();
    if (!AtomicFile::Write(file_, text, &error)) {
        Debug::LogError("Outbox " + file_.string() + ": can't rewrite, the records stay: " + error);
        return false;
    }
    needsNewline_ = false;
    return true;
}

bool DurableOutbox::Remove(const std::set<std::string>& ids) {
    if (ids.empty()) return true;
    Scan s = Read(false);
    // A refused file also scans as empty, and without this check that would pass for success.
    if (s.refused) return false;
    const size_t before = s.entries.size();
    std::erase_if(s.entries, [&](const Entry& e) { return !e.id.empty() && ids.count(e.id); });
    // Ids that are no longer there count as removed, and the file isn't rewritten for them.
    if (s.entries.size() == before) return true;
    return Rewrite(s.entries);
}

}  // namespace eng
