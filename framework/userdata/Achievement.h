#pragma once
#include "engine/core/Fields.h"
#include "framework/features/GameAction.h"
#include "framework/features/RequireType.h"

class AchievementConfig;

// The player's state of one goal.
class Achievement {
public:
    int id = 0;
    int groupId = 0;
    double progress = 0.0;
    bool active = true;
    bool hide = false;
    bool claimed = false;

    Achievement() = default;
    explicit Achievement(const AchievementConfig& data);

    void Reflect(eng::Fields& f) {
        f("id", id);
        f("groupId", groupId);
        f("progress", progress);
        f("active", active);
        f("hide", hide);
        f("claimed", claimed);
    }

    // Looked up on every use; null when the goal is no longer configured.
    AchievementConfig* Config() const;
    // The target value (0 without a configuration).
    double Require() const;
    bool CanClaim() const { return progress >= Require(); }
    float ProgressPercent() const { return static_cast<float>(progress / Require()); }

    int Id() const { return id; }
    int GroupId() const { return groupId; }
    double Progress() const { return progress; }
    bool Active() const { return active; }
    bool Hide() const { return hide; }
    bool Claimed() const { return claimed; }

    void AddProgress(double value) { progress += value; }
    void UpdateProgress(double value) { progress = progress > value ? progress : value; }
    void SetHide(bool value) { hide = value; }
    void SetActive(bool value) { active = value; }
    void SetClaimed() { claimed = true; }

    bool MatchRequire(RequireType requireType, int requireId) const;
    bool MatchAction(GameAction action) const;
    // Tells the observers of this achievement's id.
    void Notify() const;
};
