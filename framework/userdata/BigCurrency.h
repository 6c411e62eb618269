#pragma once
#include "framework/userdata/Currency.h"

// A balance kept as an arbitrary-precision decimal. It neither records the previous
// value, nor notifies, nor saves; Value() reports the double field.
class BigCurrency : public Currency {
public:
    BigNumber bigValue;

    BigCurrency() = default;
    explicit BigCurrency(const CurrencyConfig& config);

    void AddValue(double addedValue, bool saveAndNotify) override;
    void AddValue(const BigNumber& addedValue, bool saveAndNotify) override;
    std::string ValueString() const override;
};
