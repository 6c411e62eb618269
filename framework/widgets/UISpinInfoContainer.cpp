/*
 * Rebuilds a list of prize rows under its own transform, one clone of the template for each item
 * of the wheel that spinId finds in SpinSetting.
 */
#include "framework/widgets/UISpinInfoContainer.h"

#include "engine/core/Fields.h"
#include "engine/core/Instantiate.h"
#include "framework/features/SpinSetting.h"
#include "framework/toolkit/ObjectExtension.h"
#include "framework/widgets/UISpinInfo.h"

SpinConfig* UISpinInfoContainer::Config() const {
    SpinSetting* s = SpinSetting::Ins();
    return s ? s->Find(spinId) : nullptr;
}

void UISpinInfoContainer::Awake() {
    if (updateRuntime) UpdateChildren();
}

void UISpinInfoContainer::UpdateChildren() {
    // Clearing comes before the checks, so an unset template or an unknown wheel ends in an empty
    // list, not in old rows.
    ObjectExtension::RemoveAllChildren(this);
    UISpinInfo* row = prefab.get();
    SpinConfig* wheel = Config();
    if (!row || !wheel) return;
    for (const SpinItemConfig& prize : wheel->spinItems) {
        UISpinInfo* made = eng::Instantiate(row, transform());
        made->gameObject()->SetActive(true);
        made->SetData(prize);
    }
}

void UISpinInfoContainer::Reflect(eng::Fields& f) {
    eng::Behaviour::Reflect(f);
    f("spinId", spinId);
    f("prefab", prefab);
    f("updateRuntime", updateRuntime);
}
