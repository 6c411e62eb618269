#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class AchievementGroup;

// A button that selects an achievement group; silent until a group is set.
class AchievementGroupItem : public eng::Behaviour {
public:
    eng::Ref<eng::Text> nameText;
    eng::Ref<eng::Text> bonusText;
    eng::Ref<eng::Button> controller;
    // Content-wired calls; the selected group id is in `groupId` when they run.
    eng::PersistentEvent OnEvent;
    std::function<void(int)> OnSelect;
    int groupId = -1;

    void Awake() override;
    void Reflect(eng::Fields& f) override;
    void SetData(const AchievementGroup& group);
};
