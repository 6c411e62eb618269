#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "framework/foundation/SingletonMono.h"
#include "framework/userdata/UserData.h"

// The record store: loads each record from its own file on first use, keeps it for the
// rest of the process and writes it back — on request, every few minutes for changed
// records, when the application goes to the background, and all of them at quit.
class LocalData : public SingletonMono<LocalData> {
public:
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

    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    UserData* Find(const std::string& id) const;
    UserData* Obtain(const std::string& id, const std::function<std::unique_ptr<UserData>()>& make);
    std::unique_ptr<UserData> Read(const std::string& id, const std::function<std::unique_ptr<UserData>()>& make);
    bool Write(UserData& data);

    std::vector<std::pair<std::string, std::unique_ptr<UserData>>> userDatas_;
    mutable std::string password_;
    mutable bool passwordRead_ = false;
};
