#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Achievement;

// A list of achievement rows, of one group or of all, kept in step with unlocks and claims.
class UIAchievement : public eng::Behaviour {
public:
    bool showAll = false;
    int groupId = 0;
    eng::Ref<eng::GameObject> achievementPrefab;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(eng::Fields& f) override;

    void OnAchievementAdded(Achievement* achievement);
    void OnAchievementRemoved(Achievement* achievement);

private:
    bool Listed(const Achievement* achievement) const;
    void AddRow(Achievement* achievement);
    bool chained_ = false;
};
