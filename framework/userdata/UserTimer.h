#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "framework/userdata/Timer.h"
#include "framework/userdata/UserData.h"

// The player's timers, one per configured timer after loading.
class UserTimer : public UserData {
public:
    static constexpr const char* kIdentifier = "UserTimer";
    const char* Identifier() const override { return kIdentifier; }
    static UserTimer* Ins();

    // Stable addresses: listeners keep pointers to timers.
    std::vector<std::unique_ptr<Timer>> timers;

    void Reflect(eng::Fields& f) override;
    void OnLoad() override;

    // The timer with that configuration id, appended when missing; null for an id that no
    // configuration has (an error is logged).
    Timer* FindOrCreate(int timerId);
    // Null when no configuration has that name.
    Timer* FindOrCreate(const std::string& name);

    // 9999-12-31, the last tick of the calendar.
    static constexpr int64_t kLatestTicks = eng::DateTime::MaxTicks;

private:
    // The record writes itself whenever one of its timers changes.
    void Adopt(Timer& timer);
};
