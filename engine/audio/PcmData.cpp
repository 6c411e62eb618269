/*
 * Stores a clip's 16-bit samples and converts them to and from floats and WAV bytes. The samples
 * live either in samples_ or in a read-only file mapping, and data() picks whichever is in use,
 * with count_ valid for both. EncodeWav writes the one header layout that IsOurWav accepts, so
 * ReadWav and MapWav turn down anything else; a change to one side needs the same change to the
 * other. For mapped files KeepAround then steers which blocks stay in memory as playback moves.
 */
#include "engine/audio/PcmData.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/platform/AtomicFile.h"

namespace eng {

namespace {

constexpr uint32_t kRate = AudioBuffer::kSampleRate;
constexpr uint32_t kChannels = AudioBuffer::kChannels;
constexpr size_t kFrameBytes = kChannels * sizeof(int16_t);
constexpr size_t kAheadBlocks = 3;  // kept resident after the playing position

void Put(std::string& out, uint32_t value, int bytes) {
    // Low byte first whatever the machine's own order: 48000 is 0xBB80 and goes out as 80 BB 00
    // 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

uint32_t PcmLe(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}

// The header EncodeWav writes, and nothing else: a cache entry that is not exactly that is
// damaged or from another writer, and is rendered again.
bool IsOurWav(const uint8_t* bytes, size_t size, size_t frames) {
    // The size is checked first because the comparisons below read up to byte 43. The header's
    // size fields are 32 bits wide, hence the upper limit.
    if (size < PcmData::kHeaderBytes || size > UINT32_MAX) return false;
    const size_t dataBytes = size - PcmData::kHeaderBytes;
    // The RIFF size leaves out the first 8 bytes: one second has 192000 data bytes, a file of
    // 192044 and a field of 192036. Passing 0 for frames accepts any length.
    return std::memcmp(bytes, "RIFF", 4) == 0 && PcmLe(bytes + 4, 4) == size - 8 &&
           std::memcmp(bytes + 8, "WAVEfmt ", 8) == 0 && PcmLe(bytes + 16, 4) == 16 && PcmLe(bytes + 20, 2) == 1 &&
           PcmLe(bytes + 22, 2) == kChannels && PcmLe(bytes + 24, 4) == kRate &&
           PcmLe(bytes + 28, 4) == kRate * kFrameBytes && PcmLe(bytes + 32, 2) == kFrameBytes &&
           PcmLe(bytes + 34, 2) == 16 && std::memcmp(bytes + 36, "data", 4) == 0 && PcmLe(bytes + 40, 4) == dataBytes &&
           dataBytes % kFrameBytes == 0 && (frames == 0 || dataBytes / kFrameBytes == frames);
}

size_t PageSize() {
    static const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

}  // namespace

int16_t PcmData::ToPcm16(float s) {
    // NaN and infinities become silence, as lround has no defined result for them. 0.5 gives 16384
    // and -1 gives -32767, so -32768 is not produced.
    const float clamped = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

// count_ is declared after samples_, so it reads the size of the vector already moved in.
PcmData::PcmData(std::vector<int16_t> samples) : samples_(std::move(samples)), count_(samples_.size()) {}

PcmData::PcmData(const AudioBuffer& buffer) : samples_(buffer.samples.size()), count_(buffer.samples.size()) {
    std::transform(buffer.samples.begin(), buffer.samples.end(), samples_.begin(), ToPcm16);
}

PcmData::PcmData(PcmData&& other) noexcept { *this = std::move(other); }

PcmData& PcmData::operator=(PcmData&& other) noexcept {
    if (this == &other) return *this;
    // Releases this object's own mapping first. The exchanges below leave the other one without a
    // mapping, so the same pages are not unmapped twice.
    Unmap();
    samples_ = std::move(other.samples_);
    mapped_ = std::exchange(other.mapped_, nullptr);
    mapping_ = std::exchange(other.mapping_, nullptr);
    mappingBytes_ = std::exchange(other.mappingBytes_, 0);
    count_ = std::exchange(other.count_, 0);
    resident_ = std::move(other.resident_);
    return *this;
}

PcmData::~PcmData() { Unmap(); }

// Leaves count_ and samples_ alone; a caller that goes on using the object has to set them to
// match.
void PcmData::Unmap() {
    if (mapping_) ::munmap(mapping_, mappingBytes_);
    mapping_ = nullptr;
    mapped_ = nullptr;
    mappingBytes_ = 0;
    resident_.clear();
}

void PcmData::Fit(size_t frames) {
    if (frames == this->frames()) return;
    if (mapped_) {
        // Copied out before Unmap, which makes mapped_ invalid. A length that already fits returns
        // above and keeps the mapping.
        std::vector<int16_t> copy(mapped_, mapped_ + count_);
        Unmap();
        samples_ = std::move(copy);
    }
    samples_.resize(frames * kChannels, 0);
    count_ = samples_.size();
}

std::vector<float> PcmData::ToFloat() const {
    std::vector<float> out(count_);
    const int16_t* in = data();
    for (size_t i = 0; i < count_; ++i) out[i] = static_cast<float>(in[i]) * kToFloat;
    return out;
}

std::string PcmData::EncodeWav() const {
    const auto dataBytes = static_cast<uint32_t>(count_ * sizeof(int16_t));
    std::string out;
    out.reserve(kHeaderBytes + dataBytes);
    out += "RIFF";
    // 36 is the part of the 44-byte header that follows this field.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, kChannels, 2);
    Put(out, kRate, 4);
    Put(out, kRate * kFrameBytes, 4);
    Put(out, kFrameBytes, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    const int16_t* in = data();
    for (size_t i = 0; i < count_; ++i) Put(out, static_cast<uint16_t>(in[i]), 2);
    return out;
}

std::optional<PcmData> PcmData::ReadWav(const std::filesystem::path& file, size_t frames) {
    const std::optional<std::string> bytes = AtomicFile::Read(file);
    if (!bytes || !IsOurWav(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), frames)) return std::nullopt;
    std::vector<int16_t> samples((bytes->size() - kHeaderBytes) / sizeof(int16_t));
    const auto* p = reinterpret_cast<const uint8_t*>(bytes->data()) + kHeaderBytes;
    // Built byte by byte, so it also works where the machine's byte order differs from the file's.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(PcmLe(p + 2 * i, 2));
    return PcmData(std::move(samples));
}

std::optional<PcmData> PcmData::MapWav(const std::filesystem::path& file, size_t frames) {
#if defined(__EMSCRIPTEN__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
    // No paging worth the name there (or samples not in the file's byte order): read it whole.
    return ReadWav(file, frames);
#else
    // A symbolic link is refused, and a pipe does not block the open; the regular-file check below
    // then turns it down.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    void* mapping = MAP_FAILED;
    size_t size = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        size = static_cast<size_t>(st.st_size);
        mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);
    if (mapping == MAP_FAILED) return std::nullopt;
    if (!IsOurWav(static_cast<const uint8_t*>(mapping), size, frames)) {
        ::munmap(mapping, size);
        return std::nullopt;
    }
    PcmData pcm;
    pcm.mapping_ = mapping;
    pcm.mappingBytes_ = size;
    // The file's bytes serve directly as samples, which is why this branch is for little-endian
    // machines only.
    pcm.mapped_ = reinterpret_cast<int16_t*>(static_cast<uint8_t*>(mapping) + kHeaderBytes);
    pcm.count_ = (size - kHeaderBytes) / sizeof(int16_t);
    // Rounded up so a short last block counts: 100000 frames make 3 blocks. All start as not
    // resident, so the first KeepAround requests what it wants.
    pcm.resident_.assign((pcm.frames() + kBlockFrames - 1) / kBlockFrames, false);
    // Only the header has been read so far: the samples come in as they play.
    ::madvise(mapping, size, MADV_RANDOM);
    return pcm;
#endif
}

void PcmData::KeepAround(const std::vector<size_t>& positions, bool loop) {
    // Does nothing for samples held in memory. With a mapping and no positions, no block is wanted
    // and those marked resident are dropped.
    if (!mapping_ || resident_.empty()) return;
    const size_t blocks = resident_.size();
    std::vector<bool> wanted(blocks, false);
    const auto count = static_cast<ptrdiff_t>(blocks);
    for (size_t p : positions) {
        const auto at = static_cast<ptrdiff_t>(std::min(p / kBlockFrames, blocks - 1));
        // The block before stays too: a voice that just crossed into a new block may still read it.
        for (ptrdiff_t b = at - 1; b <= at + static_cast<ptrdiff_t>(kAheadBlocks); ++b) {
            if (!loop && (b < 0 || b >= count)) continue;
            // A loop wraps around both ends. With 4 blocks and a position in block 2, blocks 1, 2,
            // 3, 0 and 1 are wanted; without looping just 1 to 3.
            wanted[static_cast<size_t>((b + count) % count)] = true;
        }
    }
    const size_t page = PageSize();
    auto* base = static_cast<uint8_t*>(mapping_);
    for (size_t b = 0; b < blocks; ++b) {
        // Only changes reach the system, so calling this every frame costs little while the voices
        // stay in their blocks.
        if (wanted[b] == resident_[b]) continue;
        const size_t from = kHeaderBytes + b * kBlockFrames * kFrameBytes;
        const size_t to = std::min(mappingBytes_, from + kBlockFrames * kFrameBytes);
        if (wanted[b]) {
            // madvise needs a page-aligned start. With 4096-byte pages block 1 begins at byte
            // 192044: reading ahead rounds down to 188416, dropping rounds up to 192512.
            const size_t start = from / page * page;
            ::madvise(base + start, to - start, MADV_WILLNEED);
        } else {
            // Whole pages only: the ones shared with a neighbour stay.
            const size_t start = (from + page - 1) / page * page;
            // The last block has no neighbour after it, so its partly filled final page can go
            // too.
            const size_t end = to == mappingBytes_ ? (to + page - 1) / page * page : to / page * page;
            if (end > start) ::madvise(base + start, end - start, MADV_DONTNEED);
        }
        resident_[b] = wanted[b];
    }
}

// Counts the blocks last asked for, not the pages the system really holds; it is 0 for samples in
// memory.
size_t PcmData::ResidentBlocks() const { return static_cast<size_t>(std::count(resident_.begin(), resident_.end(), true)); }

}  // namespace eng
