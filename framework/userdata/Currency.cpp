/*
 * Holds one balance and links it to its configuration and to the shared UserCurrency record.
 * Observers are kept by that record, with the currency's name as the scope, and saving goes
 * through it too.
 */
#include "framework/userdata/Currency.h"

#include <algorithm>
#include <limits>

#include "engine/core/Format.h"
#include "engine/platform/PageState.h"
#include "framework/features/CurrencySetting.h"
#include "framework/userdata/UserCurrency.h"

// lastValue stays 0 here, so DiffFromLastValue reports the full initial value until the first
// addition.
Currency::Currency(const CurrencyConfig& config) : id(config.id), name(config.name), value(config.initValue) {}

CurrencyConfig* Currency::Config() const {
    CurrencySetting* s = CurrencySetting::Ins();
    return s ? s->Find(id) : nullptr;
}

SpriteRef Currency::Icon() const {
    CurrencyConfig* c = Config();
    return c ? c->icon : SpriteRef{};
}

std::string Currency::Name() const {
    CurrencyConfig* c = Config();
    return c ? c->name : std::string();
}

void Currency::AddValue(double addedValue, bool saveAndNotify) {
    // Taken before clamping, so the difference is what really changed: 30 plus -50 gives 0 and a
    // difference of -30.
    lastValue = value;
    // A balance stays a finite number: an infinity would be stored as null and lose the record.
    value = std::clamp(value + addedValue, 0.0, std::numeric_limits<double>::max());
    if (saveAndNotify) SaveAndNotiy();
}

void Currency::AddValue(const BigNumber& addedValue, bool saveAndNotify) {
    AddValue(addedValue.convert_to<double>(), saveAndNotify);
}

std::string Currency::ValueString() const { return eng::ToText(value); }

void Currency::Subscibe(IObserver* observer) {
    if (UserCurrency* u = UserCurrency::Ins()) u->Subcribe(observer, {name});
}

void Currency::Unsubcribe(IObserver* observer) {
    // No scope is passed, so this call is not limited to this currency.
    if (UserCurrency* u = UserCurrency::Ins()) u->Unsubcribe(observer);
}

void Currency::Notify() {
    if (name == "Gold") eng::PageState::Set("balance", value);
    if (UserCurrency* u = UserCurrency::Ins()) u->Notify({name});
}

void Currency::SaveAndNotiy() {
    // Observers run first, so a balance they change in response is already set when the record is
    // saved.
    Notify();
    if (UserCurrency* u = UserCurrency::Ins()) u->Save();
}
