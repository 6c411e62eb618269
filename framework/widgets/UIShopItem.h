/*
 * Declares the shop row, which points to its item's config without owning it. Subscriptions follow
 * the enabled state: OnEnable subscribes and OnDisable unsubscribes.
 */
#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/foundation/IObserver.h"
#include "framework/widgets/UIPrice.h"

class ItemConfig;
class Currency;

// One item for sale: name, icon and price; greyed when unaffordable, "Onwed" once owned.
class UIShopItem : public eng::Behaviour, public IObserver {
public:
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> nameText;
    eng::Ref<UIPrice> price;
    eng::Ref<eng::Button> buyButton;

    // Receives this row and the number of units wanted.
    std::function<void(UIShopItem*, int)> onBuyClick;

    void Awake() override;
    // Does nothing until a config is set; SetData then subscribes itself. On later enables it
    // restores what OnDisable dropped.
    void OnEnable() override { Subscribe(); }
    void OnDisable() override;
    void Reflect(eng::Fields& f) override;

    void SetData(ItemConfig* config);
    void Subscribe();
    void OnNotify(IObservable* data, const std::vector<std::string>& scopes) override;
    virtual void UpdateUI();
    int Id() const;
    ::Currency* Currency() const;
    ItemConfig* Config() const { return config_; }

private:
    void Unsubscribe();
    // Null before SetData; the methods that read it check for that.
    ItemConfig* config_ = nullptr;
};
