#pragma once
#include <string>
#include <vector>

#include "framework/features/CurrencyConfig.h"
#include "framework/foundation/SingletonScriptObject.h"

// The configured currencies, in authoring order.
class CurrencySetting : public SingletonScriptObject<CurrencySetting> {
public:
    static const char* ClassName() { return "CurrencySetting"; }

    std::vector<CurrencyConfig> currencies;

    void Reflect(eng::Fields& f) override { f("currencies", currencies); }
    // An empty list gets one currency "Cash".
    void Init() override;
    CurrencyConfig* Find(int id);
    CurrencyConfig* Find(const std::string& name);
    // The first configured currency (authoring defaults); throws std::logic_error when there is none.
    static const CurrencyConfig& First(const char* who);
};
