/*
 * Loads, creates and saves the player's records as JSON files, keeping one live object per id.
 * Obtain finishes any interrupted save before its first read, then reads the record or makes a new
 * one. Writes go straight to Commit, or wait in pending_ while a Transaction is open. Commit puts
 * several records into a journal before touching their own files, and unwritten_ tracks the ids
 * that still failed. The frame timer, pausing and quitting all save through SaveAll.
 */
#include "framework/userdata/LocalData.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/ContentError.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/platform/SaveGame.h"
#include "framework/userdata/LocalDataSettings.h"
#include "framework/userdata/PendingRewards.h"
#include "framework/userdata/RewardHandler.h"

namespace {

using Json = nlohmann::json;

// Fields the record has that the stored JSON lacks ("list.Gold.value").
void MissingFields(const Json& stored, const Json& expected, const std::string& path, std::vector<std::string>& out) {
    // Walks both trees together, and only `expected` drives the search, so extra stored fields go
    // unreported. A missing object is listed once, without its children.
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
        // Only the common length is compared, since a list of another length is not a missing
        // field.
        for (size_t i = 0; i < expected.size() && i < stored.size(); ++i)
            MissingFields(stored[i], expected[i], path + "[" + std::to_string(i) + "]", out);
    }
}

// Uses the same Reflect as reading does, so the field names agree in both directions.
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
    // The flag is set before the lookup, so a missing settings asset is not searched for again on
    // every save.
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
    // Must come before the first Read: the journal may hold newer copies than the record files.
    if (!recovered_) Recover();
    std::unique_ptr<UserData> data = Read(id, make);
    if (!data) {
        data = make();
        data->OnInit();
        Write(*data);  // a first run leaves a file behind
    }
    // The record is not in userDatas_ yet, so a nested request for the same id builds its own
    // object. That one, stored first, wins and this one is dropped.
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
    // Reading fills a newly made object, so fields absent from the JSON keep their defaults.
    std::unique_ptr<UserData> data = make();
    try {
        if (!stored->is_object()) throw eng::ContentError(file, "", "expected a JSON object");
        eng::ReadContext ctx{file, nullptr};
        eng::Fields f = eng::Fields::Reader(*stored, ctx, "");
        data->Reflect(f);
    } catch (const std::exception& e) {
        // The half-filled object is discarded and null returned, which makes Obtain start a new
        // record.
        const auto aside = eng::SaveGame::KeepAside(id);
        eng::Debug::LogError(std::string("LocalData: can't read the record ") + e.what() + "; starting a fresh " + id +
                             (aside.empty() ? std::string() : ", the old file is kept as " + aside.filename().string()));
        return nullptr;
    }
    std::vector<std::string> missing;
    // Writing the loaded record out again yields the full set of fields to compare with the stored
    // one.
    MissingFields(*stored, ToJson(*data), "", missing);
    for (const auto& m : missing)
        eng::Debug::LogWarning("LocalData: " + file + ": field \"" + m + "\" is missing; using its default");
    return data;
}

bool LocalData::Write(UserData& data) {
    if (transactions_ > 0) {
        // Queued once per record, by pointer: the JSON is made at commit, so later changes in the
        // same transaction are included. True here means queued, not written.
        if (std::find(pending_.begin(), pending_.end(), &data) == pending_.end()) pending_.push_back(&data);
        return true;
    }
    return Commit({&data});
}

bool LocalData::Commit(const std::vector<UserData*>& records) {
    // A record whose file could not be read is never written over, not even by a journal replay.
    std::vector<std::pair<std::string, Json>> writes;
    for (UserData* d : records)
        if (eng::SaveGame::IsWritable(d->Identifier())) writes.emplace_back(d->Identifier(), ToJson(*d));
    if (writes.empty()) return false;
    // With two records, a stop after the first file leaves the journal for Recover to finish both.
    // A single record also joins a journal that is still pending, or a replay would put its older
    // copy back.
    if (writes.size() > 1 || !journal_.empty()) {
        for (const auto& [id, json] : writes) journal_[id] = json;
        if (!eng::SaveGame::Save(kJournal, Json{{"records", journal_}}))
            eng::Debug::LogError("LocalData: couldn't write the save journal; the records are written one by one");
    }
    bool ok = true;
    for (const auto& [id, json] : writes) {
        const bool written = eng::SaveGame::Save(id, json, useEncode, password());
        ok = ok && written;
        // Kept across commits, so an id that failed earlier holds the journal back until a later
        // write of it succeeds.
        auto it = std::find(unwritten_.begin(), unwritten_.end(), id);
        if (written && it != unwritten_.end()) unwritten_.erase(it);
        if (!written && it == unwritten_.end()) unwritten_.push_back(id);
    }
    // The journal goes once every record it holds is on disk; until then it is the newer copy.
    if (!journal_.empty() && unwritten_.empty() && eng::SaveGame::Delete(kJournal)) journal_ = Json::object();
    return ok;
}

void LocalData::Recover() {
    recovered_ = true;
    std::error_code ec;
    // The usual case, no journal, ends here. symlink_status does not follow links, so even a
    // broken link counts as present.
    if (std::filesystem::symlink_status(eng::SaveGame::PathOf(kJournal), ec).type() ==
        std::filesystem::file_type::not_found)
        return;
    std::optional<Json> stored = eng::SaveGame::Load(kJournal);
    if (!stored) return;
    auto records = stored->find("records");
    // find returns end() on JSON that is not an object, so the lookup above is harmless for any
    // stored value.
    bool usable = stored->is_object() && records != stored->end() && records->is_object();
    // Every entry is checked before one is applied, so a single bad id or non-object rejects the
    // whole journal. The journal's own name is refused as a record.
    if (usable)
        for (auto it = records->begin(); usable && it != records->end(); ++it)
            usable = eng::SaveGame::IsValidId(it.key()) && it.key() != kJournal && it->is_object();
    if (!usable) {
        // Not written by us: nothing of it is applied.
        const auto aside = eng::SaveGame::KeepAside(kJournal);
        eng::Debug::LogError("LocalData: the save journal is not one the game writes; kept aside as " +
                             aside.filename().string());
        return;
    }
    bool ok = true;
    // Save stands left of `&&`, so the remaining records are still tried after one fails.
    for (auto it = records->begin(); it != records->end(); ++it)
        ok = eng::SaveGame::Save(it.key(), *it, useEncode, password()) && ok;
    if (ok) {
        eng::Debug::LogWarning("LocalData: completed a save that was cut short (" + std::to_string(records->size()) +
                               " records)");
        eng::SaveGame::Delete(kJournal);
    } else {
        const auto aside = eng::SaveGame::KeepAside(kJournal);
        eng::Debug::LogError("LocalData: couldn't complete the save journal; kept aside as " +
                             aside.filename().string());
    }
}

LocalData::Transaction::Transaction() : store_(LocalData::Ins()) {
    if (LocalData* s = store_.get()) ++s->transactions_;
}

LocalData::Transaction::~Transaction() {
    LocalData* s = store_.get();
    // Transactions nest: an inner one only lowers the count, and the outermost commits everything
    // queued.
    if (!s || --s->transactions_ > 0) return;
    std::vector<UserData*> records;
    // Swapping empties pending_ before the commit, so the next transaction starts with a clean
    // queue.
    records.swap(s->pending_);
    if (!records.empty()) s->Commit(records);
}

bool LocalData::Save(UserData* data) {
    if (!data) return false;
    LocalData* ins = Ins();
    return ins && ins->Write(*data);
}

void LocalData::SaveAll(bool forced) {
    // Groups all records into one commit, made when this object leaves scope.
    Transaction commit;
    for (auto& [id, data] : userDatas_)
        if (forced || data->dirty) Write(*data);
}

void LocalData::ForceSave() {
    SaveAll(true);
    LastSaveDataTime = eng::Clock::UtcNow();
}

void LocalData::Start() {
    // Prizes decided by an earlier run that ended before paying them (a wheel still turning).
    if (eng::SaveGame::Exists(PendingRewards::kIdentifier))
        if (RewardHandler* handler = RewardHandler::Ins()) handler->SettleEarlierRuns();
}

void LocalData::LateUpdate() {
    const eng::DateTime now = eng::Clock::UtcNow();
    // The frequency is in minutes: a setting of 5 saves once more than 300 seconds have passed.
    // The time is reset even if no record was dirty.
    if (now.SecondsSince(LastSaveDataTime) / 60.0 > FrequencySaveDataTime) {
        SaveAll(false);
        LastSaveDataTime = eng::Clock::UtcNow();
    }
}

void LocalData::OnApplicationPause(bool paused) {
    // Resuming needs no save; only going into the pause does.
    if (!paused) return;
    SaveAll(false);
    LastSaveDataTime = eng::Clock::UtcNow();
}

// Forced, so every loaded record is written whether or not it is marked dirty.
void LocalData::OnApplicationQuit() { SaveAll(true); }
