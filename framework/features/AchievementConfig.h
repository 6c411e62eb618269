#pragma once
#include <vector>

#include "framework/features/AssetRef.h"
#include "framework/features/BaseData.h"
#include "framework/features/RequireConfig.h"
#include "framework/features/RewardConfig.h"

// One goal: what it waits for, what it pays and which claim unlocks it.
class AchievementConfig : public BaseData {
public:
    int groupId = 0;
    int priority = 0;
    SpriteRef icon;
    bool removedAfterCompleted = false;
    int unlockById = -1;  // -1: no prerequisite
    bool hideOnClaimed = false;
    RequireConfig require;
    std::vector<RewardConfig> rewards;

    AchievementConfig() = default;
    // Authoring: a fresh id, a requirement and one reward on the first currency.
    AchievementConfig(int groupId, std::string name);

    void Reflect(eng::Fields& f) override {
        BaseData::Reflect(f);
        f("groupId", groupId);
        f("priority", priority);
        f("icon", icon.path);
        f("removedAfterCompleted", removedAfterCompleted);
        f("unlockById", unlockById);
        f("hideOnClaimed", hideOnClaimed);
        f("require", require);
        f("rewards", rewards);
    }
};
