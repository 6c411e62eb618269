#include "framework/userdata/LocalData.h"

#include "engine/core/Clock.h"
#include "engine/core/ContentError.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/platform/SaveGame.h"
#include "framework/userdata/LocalDataSettings.h"

namespace {

using Json = nlohmann::json;

// Fields the record has that the stored JSON lacks ("list.Gold.value").
void MissingFields(const Json& stored, const Json& expected, const std::string& path, std::vector<std::string>& out) {
    if (expected.is_object() && stored.is_object()) {
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const std::string sub = path.empty() ? it.key() : path + "." + it.key();
            auto s = stored.find(it.key());
            if (s == stored.end())
                out.push_back(sub);
            else
                MissingFields(*s, it.value(), sub, out);
        }
    } else if (expected.is_array() && stored.is_array()) {
        for (size_t i = 0; i < expected.size() && i < stored.size(); ++i)
            MissingFields(stored[i], expected[i], path + "[" + std::to_string(i) + "]", out);
    }
}

Json ToJson(UserData& data) {
    Json j = Json::object();
    eng::WriteContext ctx;
    eng::Fields f = eng::Fields::Writer(j, ctx);
    data.Reflect(f);
    return j;
}

}  // namespace

LocalData::LocalData() : LastSaveDataTime(eng::Clock::UtcNow()) {}

const std::string& LocalData::password() const {
    if (!passwordRead_) {
        passwordRead_ = true;
        if (auto* s = eng::Resources::Load<LocalDataSettings>("LocalDataSettings")) password_ = s->password;
    }
    return password_;
}

UserData* LocalData::Find(const std::string& id) const {
    for (const auto& [key, data] : userDatas_)
        if (key == id) return data.get();
    return nullptr;
}

UserData* LocalData::Obtain(const std::string& id, const std::function<std::unique_ptr<UserData>()>& make) {
    std::unique_ptr<UserData> data = Read(id, make);
    if (!data) {
        data = make();
        data->OnInit();
        Write(*data);  // a first run leaves a file behind
    }
    data->OnLoad();
    // OnLoad may itself have asked for this record.
    if (UserData* again = Find(id)) return again;
    userDatas_.emplace_back(id, std::move(data));
    return userDatas_.back().second.get();
}

std::unique_ptr<UserData> LocalData::Read(const std::string& id,
                                          const std::function<std::unique_ptr<UserData>()>& make) {
    std::optional<Json> stored = eng::SaveGame::Load(EncodeString(id), useEncode, password());
    if (!stored) return nullptr;
    const std::string file = eng::SaveGame::PathOf(id).string();
    std::unique_ptr<UserData> data = make();
    try {
        if (!stored->is_object()) throw eng::ContentError(file, "", "expected a JSON object");
        eng::ReadContext ctx{file, nullptr};
        eng::Fields f = eng::Fields::Reader(*stored, ctx, "");
        data->Reflect(f);
    } catch (const std::exception& e) {
        const auto aside = eng::SaveGame::KeepAside(id);
        eng::Debug::LogError(std::string("LocalData: can't read the record ") + e.what() + "; starting a fresh " + id +
                             (aside.empty() ? std::string() : ", the old file is kept as " + aside.filename().string()));
        return nullptr;
    }
    std::vector<std::string> missing;
    MissingFields(*stored, ToJson(*data), "", missing);
    for (const auto& m : missing)
        eng::Debug::LogWarning("LocalData: " + file + ": field \"" + m + "\" is missing; using its default");
    return data;
}

bool LocalData::Write(UserData& data) {
    return eng::SaveGame::Save(data.Identifier(), ToJson(data), useEncode, password());
}

bool LocalData::Save(UserData* data) {
    if (!data) return false;
    LocalData* ins = Ins();
    return ins && ins->Write(*data);
}

void LocalData::SaveAll(bool forced) {
    for (auto& [id, data] : userDatas_)
        if (forced || data->dirty) Write(*data);
}

void LocalData::ForceSave() {
    SaveAll(true);
    LastSaveDataTime = eng::Clock::UtcNow();
}

void LocalData::LateUpdate() {
    const eng::DateTime now = eng::Clock::UtcNow();
    if (now.SecondsSince(LastSaveDataTime) / 60.0 > FrequencySaveDataTime) {
        SaveAll(false);
        LastSaveDataTime = eng::Clock::UtcNow();
    }
}

void LocalData::OnApplicationPause(bool paused) {
    if (!paused) return;
    SaveAll(false);
    LastSaveDataTime = eng::Clock::UtcNow();
}

void LocalData::OnApplicationQuit() { SaveAll(true); }
