#include "engine/platform/SaveGame.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr const char* kB64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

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

}  // namespace

fs::path SaveGame::Folder() { return Application::persistentDataPath(); }

fs::path SaveGame::PathOf(const std::string& id) { return Folder() / id; }

bool SaveGame::IsValidId(const std::string& id) {
    if (id.empty() || id[0] == '.' || id.size() > 200) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool SaveGame::Save(const std::string& id, const Json& data, bool encode, const std::string& password) {
    if (!CheckId(id)) return false;
    // Invalid UTF-8 in a string is replaced rather than thrown on.
    std::string text = data.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (encode) text = Encode(text, password);
    const fs::path path = PathOf(id);
    std::string error;
    if (!AtomicFile::Write(path, text, &error)) {
        Debug::LogError("SaveGame: couldn't save " + path.string() + ": " + error);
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
    std::string error;
    std::optional<std::string> text = AtomicFile::Read(path, &error);
    if (!text) {
        if (error.empty())
            Debug::LogWarning("SaveGame: no stored file " + path.string());
        else
            Debug::LogError("SaveGame: " + error);
        return std::nullopt;
    }
    std::string plain;
    if (encode) {
        if (!Decode(*text, password, plain)) {
            const fs::path aside = KeepAside(id);
            Debug::LogError("SaveGame: can't read " + path.string() + ": not an encoded record; kept aside as " +
                            aside.filename().string());
            return std::nullopt;
        }
    } else {
        plain = std::move(*text);
    }
    std::string why;
    Json j = JsonText::Parse(plain, &why);
    if (!j.is_discarded()) return j;
    const fs::path aside = KeepAside(id);
    Debug::LogError("SaveGame: can't parse " + path.string() + ": " + why +
                    (aside.empty() ? std::string("; could not keep it aside")
                                   : "; kept aside as " + aside.filename().string()));
    return std::nullopt;
}

std::optional<SaveGame::Json> SaveGame::Peek(const std::string& id) {
    if (!IsValidId(id)) return std::nullopt;
    std::optional<std::string> text = AtomicFile::Read(PathOf(id));
    if (!text) return std::nullopt;
    Json j = JsonText::Parse(*text);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

bool SaveGame::Exists(const std::string& id) {
    std::error_code ec;
    return IsValidId(id) && fs::is_regular_file(PathOf(id), ec);
}

bool SaveGame::Delete(const std::string& id) {
    if (!CheckId(id)) return false;
    std::error_code ec;
    return fs::remove(PathOf(id), ec);
}

fs::path SaveGame::KeepAside(const std::string& id) {
    if (!CheckId(id)) return {};
    const fs::path from = PathOf(id);
    const std::string base = id + ".corrupt-" + Clock::UtcNow().ToCompactUtcString();
    fs::path to = Folder() / base;
    std::error_code ec;
    for (int n = 2; fs::exists(to, ec); ++n) to = Folder() / (base + "-" + std::to_string(n));
    fs::rename(from, to, ec);
    if (ec) {
        Debug::LogError("SaveGame: couldn't keep " + from.string() + " aside: " + ec.message());
        return {};
    }
    return to;
}

std::string SaveGame::Encode(const std::string& text, const std::string& password) {
    const std::string s = Scramble(text, password);
    std::string out;
    out.reserve((s.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < s.size(); i += 3) {
        const uint32_t v = (uint8_t(s[i]) << 16) | (uint8_t(s[i + 1]) << 8) | uint8_t(s[i + 2]);
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += kB64[(v >> 6) & 63];
        out += kB64[v & 63];
    }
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
            if (c == '=' && i + 4 == data.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else {
                if (pad) return false;
                v[k] = value(c);
                if (v[k] < 0) return false;
            }
        }
        const uint32_t w = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
        s += static_cast<char>((w >> 16) & 255);
        if (pad < 2) s += static_cast<char>((w >> 8) & 255);
        if (pad < 1) s += static_cast<char>(w & 255);
    }
    text = Scramble(std::move(s), password);
    return true;
}

}  // namespace eng
