#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/TabType.h"

class TabsItem;

// One item button of a shop tab: its icon, price or "Selected"/"Owned", the highlight and the
// grey overlay shown while it is neither owned nor affordable.
class ShopItem : public eng::Behaviour {
public:
    eng::Ref<TabsItem> parent;
    int ipShop = 0;
    TabType type = TabType::SkinItems;
    bool isBought = false;
    int price = 0;
    eng::Ref<eng::Sprite> selectedImg;
    eng::Ref<eng::Sprite> unSelectedImg;
    eng::Ref<eng::Image> bgImg;
    // Tints that go with the two backgrounds (white keeps the picture's own colours).
    eng::Color selectedColor = eng::Color::white();
    eng::Color unSelectedColor = eng::Color::white();
    eng::Ref<eng::GameObject> grayscale;
    eng::Ref<eng::Image> iconImg;
    eng::Ref<eng::Text> priceTxt;
    eng::Ref<eng::GameObject> iconDiamond;

    TabType Type() const { return type; }
    int Price() const { return price; }

    void Setup(int IP, TabType tabType);
    void ChooseItem();
    void SaveBuy();
    void CheckCanBuy();
    void CheckBuy();
    void ChangeBGItem(bool value);
    void UpdatePriceText();

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    void Preview();
};
