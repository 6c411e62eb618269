/*
 * Shows a price and colours it by whether the player's balance covers it. SetPrice must come
 * first: it supplies the amount and currency name that UserCanBuy later compares, while UpdateUI
 * changes the colour and never the text.
 */
#include "framework/widgets/UIPrice.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "framework/features/CurrencyConfig.h"
#include "framework/userdata/Currency.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/widgets/UIWidgetUtil.h"

void UIPrice::SetPrice(const PriceConfig& price) {
    price_ = price;
    currencyName = price.currency;
    if (priceText) priceText->SetText(std::to_string(price.value));
    const CurrencyConfig* config = price.Currency();
    // An unknown currency passes an empty sprite.
    ShowSprite(icon.get(), config ? config->icon : SpriteRef{}, true);
}

::Currency* UIPrice::Currency() const {
    UserCurrency* user = UserCurrency::Ins();
    return user ? user->Get(currencyName) : nullptr;
}

bool UIPrice::UserCanBuy() const {
    const ::Currency* c = Currency();
    // An exact balance is enough: 100 buys a price of 100. A currency that cannot be found counts
    // as unaffordable.
    return c && c->Value() >= static_cast<double>(price_.value);
}

void UIPrice::UpdateUI() {
    if (!priceText) return;
    // The button's greyed look owns the alpha.
    priceText->SetColor((UserCanBuy() ? eng::Color::white() : eng::Color::red()).WithAlpha(priceText->color.a));
}

void UIPrice::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("icon", icon);
    f("priceText", priceText);
    f("digit", digit);
    f("alignment", alignment);
}
