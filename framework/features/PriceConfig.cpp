/*
 * Resolves the price's currency name through the currency settings; without loaded settings the
 * result is null too.
 */
#include "framework/features/PriceConfig.h"

#include "framework/features/CurrencySetting.h"

CurrencyConfig* PriceConfig::Currency() const {
    CurrencySetting* s = CurrencySetting::Ins();
    return s ? s->Find(currency) : nullptr;
}
