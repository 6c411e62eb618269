/*
 * Hands out the configured currencies by id, by name or as the first of the list, which Init keeps
 * from being empty.
 */
#include "framework/features/CurrencySetting.h"

#include <stdexcept>

void CurrencySetting::Init() {
    // Configured currencies stay untouched, and a second Init does not add another fallback.
    if (!currencies.empty()) return;
    CurrencyConfig cash("Cash");
    cash.type = CurrencyType::Currency;
    cash.initValue = 0;
    cash.hc = true;
    currencies.push_back(std::move(cash));
}

CurrencyConfig* CurrencySetting::Find(int id) { return BaseData::FindById(currencies, id); }

CurrencyConfig* CurrencySetting::Find(const std::string& n) { return BaseData::FindByName(currencies, n); }

const CurrencyConfig& CurrencySetting::First(const char* who) {
    CurrencySetting* s = Ins();
    // Throws instead of returning null because the result is a reference; who opens the message.
    if (!s || s->currencies.empty()) throw std::logic_error(std::string(who) + ": no currency is configured");
    return s->currencies.front();
}
