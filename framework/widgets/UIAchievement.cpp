/*
 * Fills itself with one row per active achievement, of one group or of all, and then follows the
 * user's achievements. Awake makes the first rows and subscribes; later additions and removals
 * arrive as events, pass the Listed filter and create or destroy single rows.
 */
#include "framework/widgets/UIAchievement.h"

#include "engine/core/Fields.h"
#include "engine/core/Instantiate.h"
#include "framework/toolkit/ObjectExtension.h"
#include "framework/userdata/UserAchievement.h"
#include "framework/widgets/UIAchievementItem.h"

void UIAchievement::Awake() {
    // Clears out children already in the layout, even when there is no user data, so only rows
    // made here remain.
    ObjectExtension::RemoveAllChildren(this);
    UserAchievement* user = UserAchievement::Ins();
    if (!user) return;
    // Both fields are read here once; changing them later does not rebuild the rows.
    const std::vector<Achievement*> list = showAll ? user->FindAllActive() : user->FindActiveByGroup(groupId);
    for (Achievement* a : list)
        if (!a->hide) AddRow(a);
    user->onAchievementAdded.Add(this, [this](Achievement* a) { OnAchievementAdded(a); });
    user->onAchievementRemoved.Add(this, [this](Achievement* a) { OnAchievementRemoved(a); });
    // Tells OnDestroy that there are listeners to remove; it stays false when Awake found no user
    // data.
    chained_ = true;
}

void UIAchievement::OnDestroy() {
    if (!chained_) return;
    if (UserAchievement* user = UserAchievement::Ins()) {
        user->onAchievementAdded.Remove(this);
        user->onAchievementRemoved.Remove(this);
    }
}

// Applies the same group choice to events as Awake does to the first rows, and rejects null.
bool UIAchievement::Listed(const Achievement* achievement) const {
    return achievement && (showAll || achievement->groupId == groupId);
}

void UIAchievement::AddRow(Achievement* achievement) {
    if (!achievementPrefab) return;
    eng::GameObject* row = eng::Instantiate(achievementPrefab.get(), transform());
    if (auto* item = row->GetComponent<UIAchievementItem>()) item->SetData(achievement);
}

void UIAchievement::OnAchievementAdded(Achievement* achievement) {
    if (Listed(achievement)) AddRow(achievement);
}

void UIAchievement::OnAchievementRemoved(Achievement* achievement) {
    if (!Listed(achievement)) return;
    for (UIAchievementItem* item : gameObject()->GetComponentsInChildren<UIAchievementItem>(true))
        if (item->Achievement() == achievement) {
            // Stops at the first match, as an achievement is expected to have one row.
            eng::Object::Destroy(item->gameObject());
            return;
        }
}

void UIAchievement::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("showAll", showAll);
    f("groupId", groupId);
    f("achievementPrefab", achievementPrefab);
}
