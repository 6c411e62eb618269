#pragma once
#include <vector>

#include "framework/features/RewardConfig.h"
#include "framework/userdata/UserData.h"

// Prizes that are decided but not paid yet (the wheel is still turning). Stored together with
// what the player gave for them, so that a game killed in between pays them at the next start.
class PendingRewards : public UserData {
public:
    static constexpr const char* kIdentifier = "PendingRewards";
    const char* Identifier() const override { return kIdentifier; }
    static PendingRewards* Ins();

    struct Entry {
        int ticket = 0;
        std::vector<RewardConfig> rewards;
        bool fromEarlierRun = false;  // run time only: read from storage, not promised by this run
        void Reflect(eng::Fields& f) {
            f("ticket", ticket);
            f("rewards", rewards);
        }
    };
    std::vector<Entry> pending;
    int lastTicket = 0;

    void Reflect(eng::Fields& f) override {
        f("pending", pending);
        f("lastTicket", lastTicket);
    }
    void OnLoad() override;
};
