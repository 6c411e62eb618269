/*
 * Looks up a currency by name on enable and observes that object until disable, redrawing icon and
 * amount on each notification. The two ShowLastValue methods overwrite the text for a counting
 * effect, and the next UpdateUI puts the current balance back.
 */
#include "framework/widgets/UICurrency.h"

#include "engine/core/Fields.h"
#include "framework/toolkit/NumberExt.h"
#include "framework/userdata/Currency.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/widgets/UIWidgetUtil.h"

void UICurrency::OnEnable() {
    UserCurrency* user = UserCurrency::Ins();
    currency_ = user ? user->Get(currencyName) : nullptr;
    if (currency_) currency_->Subscibe(this);
}

void UICurrency::OnDisable() {
    // Uses the pointer found in OnEnable, so a currencyName changed meanwhile cannot leave the old
    // subscription behind.
    if (currency_) currency_->Unsubcribe(this);
}

void UICurrency::OnNotify(IObservable*, const std::vector<std::string>&) { UpdateUI(); }

void UICurrency::UpdateUI() {
    if (!currency_) return;
    ShowSprite(icon.get(), currency_->Icon());
    Show(currency_->Value());
}

void UICurrency::ShowLastValue() {
    if (currency_) Show(currency_->LastValue());
}

void UICurrency::ShowLastValueWithPercent(float percent) {
    // With a last value of 100 and a difference of 50, a percent of 0.5 shows 125.
    if (currency_) Show(currency_->LastValue() + currency_->DiffFromLastValue() * percent);
}

void UICurrency::Show(double value) {
    if (valueText) valueText->SetText(NumberExt::ToShortString(value, digit, 0));
}

void UICurrency::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("currencyName", currencyName);
    f("icon", icon);
    f("valueText", valueText);
    f("digit", digit);
    f("alignment", alignment);
}
