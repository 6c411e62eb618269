/*
 * Shows one prize of a wheel, found by spinItemId through the controller's configuration. Enabling
 * the item hands it to the controller and draws it, and a new multiplier redraws it at once.
 */
#include "framework/widgets/UISpinItem.h"

#include "engine/core/Fields.h"
#include "engine/ui/Text.h"
#include "framework/features/SpinConfig.h"
#include "framework/widgets/UIFormat.h"
#include "framework/widgets/UISpinController.h"
#include "framework/widgets/UIWidgetUtil.h"

SpinItemConfig* UISpinItem::Config() const {
    UISpinController* c = spinController.get();
    SpinConfig* wheel = c ? c->Config() : nullptr;
    return wheel ? wheel->Find(spinItemId) : nullptr;
}

void UISpinItem::UpdateUI() {
    if (spinItemId == -1 || !spinController) return;
    SpinItemConfig* prize = Config();
    if (!prize) return;
    // Multiply scales only the number on screen and leaves the configured reward as it is: an
    // amount of 50 with a multiplier of 2 is formatted as 100.
    if (auto* t = amountText.get()) t->SetText(UIFormat::GroupedRounded(prize->reward.amount * Multiply));
    if (auto* t = unitText.get()) t->SetText(prize->unitName);
    if (!prize->icon.empty()) ShowSprite(icon.get(), prize->icon, true);
}

void UISpinItem::SetMultiplyValue(float value) {
    Multiply = value;
    UpdateUI();
}

void UISpinItem::OnEnable() {
    if (auto* c = spinController.get()) c->AddSpinItem(this);
    UpdateUI();
}

void UISpinItem::Reflect(eng::Fields& f) {
    eng::Behaviour::Reflect(f);
    f("spinController", spinController);
    f("amountText", amountText);
    f("unitText", unitText);
    f("icon", icon);
    f("spinItemId", spinItemId);
    f("Multiply", Multiply);
}
