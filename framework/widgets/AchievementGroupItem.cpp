/*
 * Passes a click on the button on as the group id that SetData stored last, first to OnSelect and
 * then to the calls wired in OnEvent.
 */
#include "framework/widgets/AchievementGroupItem.h"

#include "engine/core/Fields.h"
#include "framework/features/AchievementGroup.h"

void AchievementGroupItem::Awake() {
    if (!controller) return;
    controller->onClick.AddListener([this] {
        // The id is -1 until SetData runs, so earlier clicks go nowhere.
        if (groupId == -1) return;
        if (OnSelect) OnSelect(groupId);
        OnEvent.Invoke();
    });
}

void AchievementGroupItem::SetData(const AchievementGroup& group) {
    groupId = group.id;
    if (nameText) nameText->SetText(group.name);
}

void AchievementGroupItem::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("nameText", nameText);
    f("bonusText", bonusText);
    f("controller", controller);
    f("OnEvent", OnEvent);
}
