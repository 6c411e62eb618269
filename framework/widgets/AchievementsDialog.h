#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "framework/views/Dialog.h"

namespace eng {
class Transform;
}
class UIAchievement;

// The achievements dialog: one section per configured group, each a titled list of the group's
// current goals with their progress, rewards and claim buttons. A section whose goals are all
// claimed shows its "done" line instead of an empty list.
class AchievementsDialog : public Dialog {
public:
    // Template of one section: an AchievementGroupItem on its root, a UIAchievement below it and
    // an optional child named "Done".
    eng::Ref<eng::GameObject> sectionPrefab;
    eng::Ref<eng::Transform> sectionParent;

    struct Section {
        eng::Ref<eng::GameObject> root;
        eng::Ref<UIAchievement> list;
        eng::Ref<eng::GameObject> done;
    };
    const std::vector<Section>& sections() const { return sections_; }

    void Awake() override;
    void LateUpdate() override;
    void OnWillShow(const eng::MethodArgs& params) override;
    void OnBack() { Hide(); }
    // Shows each section's "done" line exactly when its list has no row left.
    void UpdateDoneLines();

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    void BuildSections();
    std::vector<Section> sections_;
};
