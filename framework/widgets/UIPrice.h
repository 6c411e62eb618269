/*
 * Declares the price widget, whose state is a copied price plus the name of its currency. Both are
 * set together by SetPrice.
 */
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/features/PriceConfig.h"
#include "framework/widgets/CurrencyAlignment.h"

class Currency;

// A price with its currency icon; white when affordable, red otherwise.
class UIPrice : public eng::Behaviour {
public:
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> priceText;
    int digit = 4;
    CurrencyAlignment alignment = CurrencyAlignment::Left;
    // Currency looks up by this name, while UserCanBuy compares with price_, so changing one alone
    // mixes two prices.
    std::string currencyName;

    void Reflect(eng::Fields& f) override;

    void SetPrice(const PriceConfig& price);
    void UpdateUI();
    ::Currency* Currency() const;
    bool UserCanBuy() const;
    const PriceConfig& Price() const { return price_; }

private:
    PriceConfig price_;
};
