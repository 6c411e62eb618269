#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/foundation/IObserver.h"
#include "framework/widgets/CurrencyAlignment.h"

class Currency;

// Shows one balance in the short-number form and refreshes whenever it changes.
class UICurrency : public eng::Behaviour, public IObserver {
public:
    using CurrencyAlignment = ::CurrencyAlignment;

    std::string currencyName;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> valueText;
    int digit = 8;
    CurrencyAlignment alignment = CurrencyAlignment::Left;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(eng::Fields& f) override;

    void UpdateUI();
    void OnNotify(IObservable* data, const std::vector<std::string>& scopes) override;
    void ShowLastValue();
    // The display counted from the previous balance towards the current one (p in 0..1).
    void ShowLastValueWithPercent(float percent);
    ::Currency* Currency() const { return currency_; }

private:
    void Show(double value);
    ::Currency* currency_ = nullptr;
};
