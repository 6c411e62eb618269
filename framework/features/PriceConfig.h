#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Fields.h"

class CurrencyConfig;

// An amount of a currency named by its name.
class PriceConfig {
public:
    std::string currency;
    int64_t value = 10;

    void Reflect(eng::Fields& f) {
        f("currency", currency);
        f("value", value);
    }
    // The currency's configuration, or null.
    CurrencyConfig* Currency() const;
};
