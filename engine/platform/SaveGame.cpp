/*
 * Keeps JSON records and small text values as files of the data folder, read and written through
 * AtomicFile. Load and LoadOrCreateText share ReadStored, which sorts the failures: a missing file
 * is simply absent, a non-regular one is moved aside, and an unreadable one is entered in a
 * process-wide set that Save and LoadOrCreateText consult before writing. Only such a read makes
 * that entry, so a record should be loaded before it is first saved. Reset empties the set
 * together with the flag behind ProgressCannotBeSaved.
 */
#include "engine/platform/SaveGame.h"

#include <set>

#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr const char* kB64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// XORs each byte with the password, repeated as often as needed. XOR undoes itself, so Encode and
// Decode both use this: 'A' (0x41) with 'k' (0x6B) gives 0x2A, and 0x2A with 'k' gives 'A' again.
// The early return for an empty password also avoids a modulo by zero.
std::string Scramble(std::string s, const std::string& password) {
    if (password.empty()) return s;
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>(s[i] ^ password[i % password.size()]);
    return s;
}

bool CheckId(const std::string& id) {
    if (SaveGame::IsValidId(id)) return true;
    Debug::LogError("SaveGame: \"" + id + "\" is not a valid record identifier");
    return false;
}

struct SaveGameState {
    std::set<fs::path> unreadable;  // full paths: a test may switch data folders
    bool cannotSave = false;
};
SaveGameState& SaveGameShared() {
    static SaveGameState s;
    return s;
}

// Raises the flag and warns on the first failure only. A later successful save does not lower it;
// Reset does.
void CannotSave(const std::string& why) {
    if (SaveGameShared().cannotSave) return;
    SaveGameShared().cannotSave = true;
    Debug::LogWarning("Progress cannot be saved: " + why);
}

// The tail of a log line, made from what KeepAside returned: an empty path means the move failed.
std::string AsideText(const fs::path& aside) {
    return aside.empty() ? std::string("; could not keep it aside") : "; kept aside as " + aside.filename().string();
}

// The stored text of `id`, or nothing (with the reason logged). A file that is not a regular
// file is moved aside; one that cannot be read is marked so that nothing writes over it.
std::optional<std::string> ReadStored(const std::string& id, bool warnMissing) {
    const fs::path path = SaveGame::PathOf(id);
    std::string error;
    AtomicFile::Problem problem = AtomicFile::Problem::None;
    std::optional<std::string> text = AtomicFile::Read(path, &error, &problem);
    if (text) return text;
    switch (problem) {
        case AtomicFile::Problem::Missing:
            if (warnMissing) Debug::LogWarning("SaveGame: no stored file " + path.string());
            break;
        case AtomicFile::Problem::NotRegular:
            Debug::LogWarning("SaveGame: " + error + ", not a file; starting afresh" + AsideText(SaveGame::KeepAside(id)));
            break;
        case AtomicFile::Problem::Unreadable:
        // No text and no named problem is handled like an unreadable file, the choice that leaves
        // the file untouched.
        case AtomicFile::Problem::None:
            SaveGameShared().unreadable.insert(path);
            Debug::LogError("SaveGame: " + error + "; it is left as it is and will not be written");
            CannotSave(path.filename().string() + " cannot be read");
            break;
    }
    return std::nullopt;
}

}  // namespace

fs::path SaveGame::Folder() { return Application::persistentDataPath(); }

fs::path SaveGame::PathOf(const std::string& id) { return Folder() / id; }

bool SaveGame::IsValidId(const std::string& id) {
    // With no separators and no leading dot, neither ".." nor "a/b" can lead out of the data
    // folder. The length limit leaves room for suffixes such as the one KeepAside adds.
    if (id.empty() || id[0] == '.' || id.size() > 200) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Consults the marks only, not the disk: an identifier that was never read counts as writable.
bool SaveGame::IsWritable(const std::string& id) { return !SaveGameShared().unreadable.count(PathOf(id)); }

bool SaveGame::ProgressCannotBeSaved() { return SaveGameShared().cannotSave; }

void SaveGame::Reset() { SaveGameShared() = SaveGameState{}; }

bool SaveGame::Save(const std::string& id, const Json& data, bool encode, const std::string& password) {
    if (!CheckId(id)) return false;
    if (!IsWritable(id)) return false;
    // Invalid UTF-8 in a string is replaced rather than thrown on.
    std::string text = data.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (encode) text = Encode(text, password);
    const fs::path path = PathOf(id);
    std::string error;
    // A failed write raises the flag but does not mark the file, so the next Save tries again.
    if (!AtomicFile::Write(path, text, &error)) {
        Debug::LogError("SaveGame: couldn't save " + path.string() + ": " + error);
        CannotSave(error);
        return false;
    }
    return true;
}

std::optional<SaveGame::Json> SaveGame::Load(const std::string& id, bool encode, const std::string& password) {
    if (!CheckId(id)) return std::nullopt;
    const fs::path path = PathOf(id);
    // A temporary file left by a write that never finished is not a record.
    std::error_code ec;
    fs::remove(AtomicFile::TempPathFor(path), ec);
    std::optional<std::string> text = ReadStored(id, true);
    if (!text) return std::nullopt;
    std::string plain;
    if (encode) {
        // Only the base64 form is checked here. A wrong password yields other bytes, which
        // normally come to light in the parse below.
        if (!Decode(*text, password, plain)) {
            Debug::LogError("SaveGame: can't read " + path.string() + ": not an encoded record" +
                            AsideText(KeepAside(id)));
            return std::nullopt;
        }
    } else {
        plain = std::move(*text);
    }
    std::string why;
    Json j = JsonText::Parse(plain, &why);  // bad syntax, numbers out of range, bad UTF-8, deep nesting
    // A stored JSON null is a value and is returned; only a discarded result means that parsing
    // failed.
    if (!j.is_discarded()) return j;
    Debug::LogError("SaveGame: can't parse " + path.string() + ": " + why + AsideText(KeepAside(id)));
    return std::nullopt;
}

std::optional<SaveGame::Json> SaveGame::Peek(const std::string& id) {
    if (!IsValidId(id)) return std::nullopt;
    // Goes past ReadStored, so a failure here neither marks the file nor raises the flag.
    std::optional<std::string> text = AtomicFile::Read(PathOf(id));
    if (!text) return std::nullopt;
    Json j = JsonText::Parse(*text);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

bool SaveGame::Exists(const std::string& id) {
    std::error_code ec;
    // symlink_status does not follow links, so a link counts as absent even when its target is a
    // regular file. An error gives another type and so false.
    return IsValidId(id) && fs::symlink_status(PathOf(id), ec).type() == fs::file_type::regular;
}

bool SaveGame::Delete(const std::string& id) {
    if (!CheckId(id)) return false;
    std::string error;
    if (AtomicFile::Remove(PathOf(id), &error)) return true;
    Debug::LogError("SaveGame: " + error);
    return false;
}

fs::path SaveGame::KeepAside(const std::string& id) {
    if (!CheckId(id)) return {};
    std::string error;
    fs::path to = AtomicFile::KeepAside(PathOf(id), &error);
    if (to.empty()) Debug::LogError("SaveGame: couldn't keep " + PathOf(id).string() + " aside: " + error);
    return to;
}

std::string SaveGame::LoadOrCreateText(const std::string& id, const std::function<bool(const std::string&)>& valid,
                                       const std::function<std::string()>& make) {
    // Without a valid identifier there is no file to use: the value is made but not stored.
    if (!CheckId(id)) return make();
    if (std::optional<std::string> text = ReadStored(id, false)) {
        std::string stored = std::move(*text);
        // The write below adds one newline; it is taken off again so that `valid` and the caller
        // see the bare value, "abc" for "abc\n".
        if (!stored.empty() && stored.back() == '\n') stored.pop_back();
        if (valid(stored)) return stored;
        Debug::LogWarning("SaveGame: " + PathOf(id).string() + " does not hold a valid value; making a new one" +
                          AsideText(KeepAside(id)));
    }
    std::string made = make();
    // ReadStored may just have marked the file; then the new value must not replace it.
    if (!IsWritable(id)) return made;
    std::string error;
    // A failure here is only logged; unlike in Save, the flag is not raised.
    if (!AtomicFile::Write(PathOf(id), made + "\n", &error, 0600))
        Debug::LogWarning("SaveGame: couldn't keep " + PathOf(id).string() + ": " + error);
    return made;
}

// Base64 with '=' padding: three bytes form 24 bits, cut into four 6-bit digits. With no password,
// "Man" is 0x4D616E, which gives the digits 19, 22, 5 and 46, written "TWFu".
std::string SaveGame::Encode(const std::string& text, const std::string& password) {
    const std::string s = Scramble(text, password);
    std::string out;
    out.reserve((s.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for texts shorter than two bytes.
    for (; i + 2 < s.size(); i += 3) {
        // The casts matter where char is signed: a byte from 0x80 up would otherwise spread its
        // sign over the higher bits.
        const uint32_t v = (uint8_t(s[i]) << 16) | (uint8_t(s[i + 1]) << 8) | uint8_t(s[i + 2]);
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += kB64[(v >> 6) & 63];
        out += kB64[v & 63];
    }
    // One or two bytes are left. The bits they lack are zero, and '=' fills the places that carry
    // no data: "M" gives "TQ==", "Ma" gives "TWE=".
    if (i < s.size()) {
        uint32_t v = uint8_t(s[i]) << 16;
        if (i + 1 < s.size()) v |= uint8_t(s[i + 1]) << 8;
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += i + 1 < s.size() ? kB64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Accepts only whole groups of four, so line breaks or left-out padding are refused. `text` is
// assigned on success only; empty data succeeds with an empty text.
bool SaveGame::Decode(const std::string& data, const std::string& password, std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    if (data.size() % 4 != 0) return false;
    std::string s;
    s.reserve(data.size() / 4 * 3);
    for (size_t i = 0; i < data.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = data[i + k];
            // Padding may stand only in the last two places of the last group.
            if (c == '=' && i + 4 == data.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else {
                // A digit after padding, as in "TW=u", is refused.
                if (pad) return false;
                v[k] = value(c);
                if (v[k] < 0) return false;
            }
        }
        const uint32_t w = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
        s += static_cast<char>((w >> 16) & 255);
        // Each '=' means one byte less: "TWE=" yields two bytes and "TQ==" one.
        if (pad < 2) s += static_cast<char>((w >> 8) & 255);
        if (pad < 1) s += static_cast<char>(w & 255);
    }
    text = Scramble(std::move(s), password);
    return true;
}

}  // namespace eng
