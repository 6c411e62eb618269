#include "framework/features/CurrencySetting.h"

void CurrencySetting::Init() {
    if (!currencies.empty()) return;
    CurrencyConfig cash("Cash");
    cash.type = CurrencyType::Currency;
    cash.initValue = 0;
    cash.hc = true;
    currencies.push_back(std::move(cash));
}

CurrencyConfig* CurrencySetting::Find(int id) {
    for (auto& c : currencies)
        if (c.id == id) return &c;
    return nullptr;
}

CurrencyConfig* CurrencySetting::Find(const std::string& n) {
    for (auto& c : currencies)
        if (c.name == n) return &c;
    return nullptr;
}
