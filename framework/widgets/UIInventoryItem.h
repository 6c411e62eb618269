/*
 * Declares the inventory row, which owns a copy of its item instead of pointing into the
 * inventory's storage.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/foundation/IObserver.h"
#include "framework/userdata/Item.h"

// One holding: icon, name and amount, refreshed when its item changes.
class UIInventoryItem : public eng::Behaviour, public IObserver {
public:
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> nameText;
    eng::Ref<eng::Text> amountText;

    void OnDestroy() override;
    void Reflect(eng::Fields& f) override;

    void SetData(const ::Item& item);
    void OnNotify(IObservable* data, const std::vector<std::string>& scopes) override;
    // The leading :: is needed because this accessor hides the type name inside the class.
    const ::Item& Item() const { return item_; }

private:
    ::Item item_;
    // Set by SetData; tells OnDestroy whether to unsubscribe.
    bool subscribed_ = false;
};
