#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "framework/foundation/SingletonMono.h"
#include "framework/userdata/UserData.h"

// The record store: loads each record from its own file on first use, keeps it for the
// rest of the process and writes it back — on request, every few minutes for changed
// records, when the application goes to the background, and all of them at quit.
//
// A change that spans records (a price taken and an item given) is made inside a Transaction:
// its writes are committed together through a journal file, which the next start completes
// when the game was killed half-way, so storage never holds half of such a change.
class LocalData : public SingletonMono<LocalData> {
public:
    // While one is open (on the main thread), record writes are collected; the outermost one
    // commits them all when it closes. Nesting is allowed.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        eng::Ref<LocalData> store_;
    };
    // The journal of a commit in progress, beside the records.
    static constexpr const char* kJournal = "SaveJournal";

    static constexpr bool useEncode = false;
    static constexpr bool encodeInEditor = false;

    // Minutes between periodic saves of changed records.
    float FrequencySaveDataTime = 5.0f;
    // UTC time of the last periodic, background or forced save.
    eng::DateTime LastSaveDataTime;

    LocalData();

    // The one record of class T, or null once the store is gone (at exit).
    template <class T>
    static T* Get() {
        LocalData* ins = Ins();
        return ins ? ins->Load<T>() : nullptr;
    }
    template <class T>
    T* Load() {
        if (UserData* d = Find(T::kIdentifier)) return static_cast<T*>(d);
        return static_cast<T*>(Obtain(T::kIdentifier, [] { return std::unique_ptr<UserData>(new T()); }));
    }

    // Writes one record now; false when it could not be written.
    static bool Save(UserData* data);
    // Writes every loaded record that is dirty, or all of them when forced.
    void SaveAll(bool forced);
    void ForceSave();
    std::string EncodeString(const std::string& id) const { return id; }
    const std::string& password() const;

    // Loaded records in load order.
    const std::vector<std::pair<std::string, std::unique_ptr<UserData>>>& userDatas() const { return userDatas_; }

    void Start() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    UserData* Find(const std::string& id) const;
    UserData* Obtain(const std::string& id, const std::function<std::unique_ptr<UserData>()>& make);
    std::unique_ptr<UserData> Read(const std::string& id, const std::function<std::unique_ptr<UserData>()>& make);
    bool Write(UserData& data);
    // Writes records as one change: through the journal when there are several (or when an
    // earlier journal still holds records whose write failed).
    bool Commit(const std::vector<UserData*>& records);
    // Completes the commit a killed run left in the journal, before any record is read.
    void Recover();

    std::vector<std::pair<std::string, std::unique_ptr<UserData>>> userDatas_;
    int transactions_ = 0;
    std::vector<UserData*> pending_;
    bool recovered_ = false;
    nlohmann::json journal_ = nlohmann::json::object();  // what the journal file holds, while it exists
    std::vector<std::string> unwritten_;                   // journalled records whose own write failed
    mutable std::string password_;
    mutable bool passwordRead_ = false;
};
