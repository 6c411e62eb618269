#include "engine/platform/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

namespace eng {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr const char* kFile = "PlayerPrefs.json";
constexpr const char* kSections[] = {"int", "float", "string"};

struct Store {
    bool loaded = false;
    bool changed = false;
    fs::path from;
    Json data = Json::object();
};

Store& S() {
    static Store s;
    return s;
}

void ReadFile(Store& st) {
    st.data = Json::object();
    std::string error;
    auto text = AtomicFile::Read(st.from, &error);
    if (!text) {
        if (!error.empty()) Debug::LogError("PlayerPrefs: " + error);
        return;
    }
    std::string why;
    const Json j = JsonText::Parse(*text, &why);
    if (j.is_discarded()) {
        Debug::LogError("PlayerPrefs: can't parse " + st.from.string() + ": " + why + "; starting empty");
        return;
    }
    if (!j.is_object()) {
        Debug::LogError("PlayerPrefs: " + st.from.string() + " is not a JSON object; starting empty");
        return;
    }
    // Keep only well-typed entries; anything else is reported and dropped.
    for (const char* section : kSections) {
        auto it = j.find(section);
        if (it == j.end()) continue;
        if (!it->is_object()) {
            Debug::LogError(std::string("PlayerPrefs: section \"") + section + "\" is not an object; ignored");
            continue;
        }
        Json& out = st.data[section] = Json::object();
        for (auto e = it->begin(); e != it->end(); ++e) {
            const std::string s = section;
            const bool ok = s == "int" ? e->is_number_integer() : s == "float" ? e->is_number() : e->is_string();
            if (ok)
                out[e.key()] = *e;
            else
                Debug::LogError("PlayerPrefs: \"" + e.key() + "\" is not a " + s + " value; ignored");
        }
    }
}

Store& Loaded() {
    Store& st = S();
    const fs::path want = Application::persistentDataPath() / kFile;
    if (!st.loaded || st.from != want) {
        static const bool hooked = [] {
            Application::quitting += [] {
                if (S().changed) PlayerPrefs::Save();
            };
            return true;
        }();
        (void)hooked;
        st.loaded = true;
        st.changed = false;
        st.from = want;
        ReadFile(st);
    }
    return st;
}

const Json* Find(const char* section, const std::string& key) {
    Store& st = Loaded();
    auto sec = st.data.find(section);
    if (sec == st.data.end()) return nullptr;
    auto it = sec->find(key);
    return it == sec->end() ? nullptr : &*it;
}

void Put(const char* section, const std::string& key, Json value) {
    Store& st = Loaded();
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
    std::string error;
    if (!AtomicFile::Write(st.from, st.data.dump(-1, ' ', false, Json::error_handler_t::replace), &error)) {
        Debug::LogError("PlayerPrefs: couldn't save " + st.from.string() + ": " + error);
        return false;
    }
    st.changed = false;
    return true;
}

fs::path PlayerPrefs::FilePath() { return Application::persistentDataPath() / kFile; }

void PlayerPrefs::Reload() {
    S().loaded = false;
    S().changed = false;
}

}  // namespace eng
