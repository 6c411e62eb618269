#include "framework/features/RequireConfig.h"

#include <stdexcept>

#include "framework/features/CurrencySetting.h"

RequireConfig RequireConfig::Create() {
    CurrencySetting* s = CurrencySetting::Ins();
    if (!s || s->currencies.empty()) throw std::logic_error("RequireConfig: no currency is configured");
    RequireConfig r;
    r.type = RequireType::UserCurrency;
    r.requireId = s->currencies.front().id;
    r.require = 1.0;
    return r;
}
