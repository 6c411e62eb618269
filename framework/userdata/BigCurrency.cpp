#include "framework/userdata/BigCurrency.h"

#include "framework/features/CurrencyConfig.h"

BigCurrency::BigCurrency(const CurrencyConfig& config) : Currency(config), bigValue(config.initValue) {}

void BigCurrency::AddValue(double addedValue, bool) {
    bigValue += BigNumber(addedValue);
    if (bigValue < 0) bigValue = 0;
}

void BigCurrency::AddValue(const BigNumber& addedValue, bool) {
    // Big amounts go through a double, as the balance's other callers do.
    bigValue += BigNumber(addedValue.convert_to<double>());
    if (bigValue < 0) bigValue = 0;
}

std::string BigCurrency::ValueString() const { return bigValue.str(); }
