/*
 * Holds the settings in memory as one JSON object with a section for each type, and writes them
 * through SaveGame. Access goes through Loaded, which reads the file at first use and again when
 * the data folder changes. Setters touch only memory and mark it as changed; Save writes it out,
 * called directly or by the quitting hook.
 */
#include "engine/platform/PlayerPrefs.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/SaveGame.h"

namespace eng {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr const char* kFile = "PlayerPrefs.json";
constexpr const char* kSections[] = {"int", "float", "string"};

// `from` is the path the data was read for, and `changed` means that memory holds something Save
// hasn't written yet.
struct Store {
    bool loaded = false;
    bool changed = false;
    fs::path from;
    Json data = Json::object();
};

Store& PlayerPrefsShared() {
    static Store s;
    return s;
}

// Does more than word the message: it has SaveGame put the file aside, so call it once per bad
// file. The text is empty when no copy was kept.
std::string Aside() {
    const fs::path aside = SaveGame::KeepAside(kFile);
    return aside.empty() ? std::string() : "; the file is kept as " + aside.filename().string();
}

// Whether a stored value is one the getters can hand out as that section's type.
bool Fits(const std::string& section, const Json& v) {
    // The library keeps non-negative and negative integers in different types. Read as int64_t,
    // 18446744073709551615 would turn into -1 and pass, so unsigned values are compared as
    // unsigned.
    if (section == "int")
        return v.is_number_integer() && (v.is_number_unsigned() ? v.get<uint64_t>() <= INT_MAX
                                                                : v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX);
    if (section == "float") return v.is_number() && std::abs(v.get<double>()) <= FLT_MAX;
    return v.is_string();
}

// Through SaveGame, so the file gets the records' care: one that does not load is kept aside,
// one that cannot be read is never written over.
void ReadFile(Store& st) {
    // Emptied first, so that each early return below leaves a usable object.
    st.data = Json::object();
    std::optional<Json> j = SaveGame::Load(kFile);
    if (!j) return;
    if (!j->is_object()) {
        Debug::LogError("PlayerPrefs: " + st.from.string() + " is not a JSON object; starting empty" + Aside());
        return;
    }
    // Keep the well-typed entries; the file with the others is kept aside.
    bool dropped = false;
    for (const char* section : kSections) {
        auto it = j->find(section);
        if (it == j->end()) continue;
        if (!it->is_object()) {
            Debug::LogError(std::string("PlayerPrefs: section \"") + section + "\" is not an object; ignored");
            dropped = true;
            continue;
        }
        Json& out = st.data[section] = Json::object();
        for (auto e = it->begin(); e != it->end(); ++e) {
            if (Fits(section, *e)) {
                out[e.key()] = *e;
            } else {
                Debug::LogError("PlayerPrefs: \"" + e.key() + "\" is not a " + section + " value; ignored");
                dropped = true;
            }
        }
    }
    // After the loops, so the file is put aside once however many entries were dropped.
    if (dropped) Debug::LogWarning("PlayerPrefs: " + st.from.string() + " had entries it can't use" + Aside());
}

// A change of data folder drops unsaved changes along with the old data, so save before switching.
Store& Loaded() {
    Store& st = PlayerPrefsShared();
    const fs::path want = Application::persistentDataPath() / kFile;
    if (!st.loaded || st.from != want) {
        // A static's initialiser runs once, so reloads don't add a second quitting hook.
        static const bool hooked = [] {
            Application::quitting += [] {
                if (PlayerPrefsShared().changed) PlayerPrefs::Save();
            };
            return true;
        }();
        (void)hooked;
        st.loaded = true;
        st.changed = false;
        // Set before ReadFile, whose messages name this path.
        st.from = want;
        ReadFile(st);
    }
    return st;
}

// Null when the key is absent or stored under another type: GetInt on a key set by SetFloat gives
// the default. The pointer leads into the store, so use it before anything changes or reloads the
// data.
const Json* Find(const char* section, const std::string& key) {
    Store& st = Loaded();
    auto sec = st.data.find(section);
    if (sec == st.data.end()) return nullptr;
    auto it = sec->find(key);
    return it == sec->end() ? nullptr : &*it;
}

void Put(const char* section, const std::string& key, Json value) {
    Store& st = Loaded();
    // Clearing the key from every section first keeps it to one type: SetInt after SetString
    // leaves only the number.
    for (const char* s : kSections)
        if (auto it = st.data.find(s); it != st.data.end()) it->erase(key);
    st.data[section][key] = std::move(value);
    st.changed = true;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Put("int", key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const Json* v = Find("int", key);
    return v ? v->get<int>() : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) { Put("float", key, static_cast<double>(value)); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const Json* v = Find("float", key);
    return v ? v->get<float>() : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put("string", key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Json* v = Find("string", key);
    return v ? v->get<std::string>() : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    for (const char* s : kSections)
        if (Find(s, key)) return true;
    return false;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& st = Loaded();
    // erase returns how many entries went, so deleting an unknown key doesn't cause a write at
    // quit.
    for (const char* s : kSections)
        if (auto it = st.data.find(s); it != st.data.end() && it->erase(key)) st.changed = true;
}

void PlayerPrefs::DeleteAll() {
    Store& st = Loaded();
    st.data = Json::object();
    st.changed = true;
}

bool PlayerPrefs::Save() {
    Store& st = Loaded();
    // On failure `changed` keeps its value, so the quitting hook tries unsaved changes again.
    if (!SaveGame::Save(kFile, st.data)) return false;
    st.changed = false;
    return true;
}

fs::path PlayerPrefs::FilePath() { return Application::persistentDataPath() / kFile; }

// Reads nothing yet; the next access does. Unsaved changes are lost, and the quitting hook won't
// write them.
void PlayerPrefs::Reload() {
    PlayerPrefsShared().loaded = false;
    PlayerPrefsShared().changed = false;
}

}  // namespace eng
