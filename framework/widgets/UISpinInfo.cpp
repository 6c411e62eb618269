/*
 * Copies one prize configuration into the widgets of a list row; a widget reference that is unset
 * is skipped, so a row may leave parts out.
 */
#include "framework/widgets/UISpinInfo.h"

#include "engine/core/Fields.h"
#include "engine/ui/Text.h"
#include "framework/features/SpinItemConfig.h"
#include "framework/widgets/UIFormat.h"
#include "framework/widgets/UIReward.h"
#include "framework/widgets/UIWidgetUtil.h"

void UISpinInfo::SetData(const SpinItemConfig& data) {
    // ShowSprite clears the image when the path is empty, so this check keeps the picture the row
    // already has.
    if (!data.icon.empty()) ShowSprite(icon.get(), data.icon);
    if (auto* t = nameText.get()) t->SetText(data.name);
    if (auto* t = descriptionText.get()) t->SetText(data.description);
    if (auto* t = percentText.get()) t->SetText(UIFormat::Percent(data.ratioPercent));
    if (auto* r = reward.get()) r->SetData(data.reward);
}

void UISpinInfo::Reflect(eng::Fields& f) {
    eng::Behaviour::Reflect(f);
    f("icon", icon);
    f("nameText", nameText);
    f("descriptionText", descriptionText);
    f("percentText", percentText);
    f("reward", reward);
}
