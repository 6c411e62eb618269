/*
 * Fills a new requirement with an id taken from the settings, so it names a currency that exists.
 */
#include "framework/features/RequireConfig.h"

#include "framework/features/CurrencySetting.h"

RequireConfig RequireConfig::Create() {
    RequireConfig r;
    r.type = RequireType::UserCurrency;
    r.requireId = CurrencySetting::First("RequireConfig").id;
    r.require = 1.0;
    return r;
}
