/*
 * Awake builds the sections once from the user's achievement groups and keeps their parts in
 * sections_. Each list then adds and removes its own rows, and the dialog only watches the result:
 * UpdateDoneLines runs after building, before a show and in each LateUpdate.
 */
#include "framework/widgets/AchievementsDialog.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Instantiate.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Transform.h"
#include "framework/features/AchievementGroup.h"
#include "framework/userdata/UserAchievement.h"
#include "framework/widgets/AchievementGroupItem.h"
#include "framework/widgets/UIAchievement.h"
#include "framework/widgets/UIAchievementItem.h"

void AchievementsDialog::Awake() {
    Dialog::Awake();
    BuildSections();
}

void AchievementsDialog::BuildSections() {
    UserAchievement* user = UserAchievement::Ins();
    // With one of these missing no section is built, and UpdateDoneLines has nothing to walk.
    if (!user || !sectionPrefab || !sectionParent) return;
    for (const AchievementGroup& group : user->Groups()) {
        eng::GameObject* go = eng::Instantiate(sectionPrefab.get(), sectionParent.get());
        // The list fills itself when it wakes, so it learns its group while still inactive.
        go->SetActive(false);
        go->SetName("Section " + group.name);
        Section s;
        s.root = go;
        if (auto* header = go->GetComponent<AchievementGroupItem>()) header->SetData(group);
        s.list = go->GetComponentInChildren<UIAchievement>(true);
        if (!s.list) {
            eng::Debug::LogError("AchievementsDialog - the section template has no UIAchievement");
            eng::Object::Destroy(go);
            continue;
        }
        // UIAchievement reads both fields in its Awake, and showAll would make it ignore the
        // group, so both are set before the section is switched on.
        s.list->showAll = false;
        s.list->groupId = group.id;
        s.done = go->FindChildByPath("Done");
        go->SetActive(true);
        sections_.push_back(s);
    }
    UpdateDoneLines();
}

void AchievementsDialog::OnWillShow(const eng::MethodArgs&) { UpdateDoneLines(); }

// The lists change their rows without telling the dialog, so the lines are checked again here.
void AchievementsDialog::LateUpdate() { UpdateDoneLines(); }

void AchievementsDialog::UpdateDoneLines() {
    for (const Section& s : sections_) {
        if (!s.done || !s.list) continue;
        bool anyRow = false;
        // A removed row can still be among the children while its destruction is pending. If the
        // only row left is such a one, anyRow stays false and the "done" line shows already.
        for (UIAchievementItem* row : s.list->gameObject()->GetComponentsInChildren<UIAchievementItem>(true))
            anyRow |= !row->gameObject()->IsDestroyRequested() && row->Achievement() != nullptr;
        s.done->SetActive(!anyRow);
    }
}

void AchievementsDialog::Reflect(eng::Fields& f) {
    Dialog::Reflect(f);
    f("sectionPrefab", sectionPrefab);
    f("sectionParent", sectionParent);
}

void AchievementsDialog::RegisterMethods(eng::MethodTable& t) {
    Dialog::RegisterMethods(t);
    t.Add("OnBack", &AchievementsDialog::OnBack);
}
