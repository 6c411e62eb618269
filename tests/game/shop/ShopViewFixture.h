/*
 * Opens the shop view for tests and keeps it across calls. The first OpenShop builds a canvas,
 * instantiates the view under it and fills the inherited tab and stage members from it; later
 * calls reuse these and only show the view again, so a test can hide and reopen the shop.
 */
#pragma once
#include <memory>

#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/widgets/UITab.h"
#include "game/menu/ShopView.h"
#include "tests/game/shop/ShopFixture.h"

// The shop view from its shipped layout under a screen canvas, with the shipped menu models.
class ShopViewFixture : public ShopFixture {
protected:
    bool UseStandInModels() const override { return false; }

    // The match value is used only by the call that creates the canvas; later calls leave the
    // scaler as it is.
    ShopView* OpenShop(bool trails, float match = 0.0f) {
        if (!canvas) {
            eng::GameObject* go = eng::GameObject::Create("Canvas");
            go->ReplaceTransform(std::make_unique<eng::RectTransform>());
            go->AddComponent<eng::CanvasScaler>()->matchWidthOrHeight = match;
            canvas = go->AddComponent<eng::Canvas>();
        }
        if (!view) {
            auto* tpl = eng::Resources::Load<eng::GameObject>("Views/ShopView");
            if (!tpl) {
                for (const auto& l : logs) ADD_FAILURE() << l.second;
                return nullptr;
            }
            eng::GameObject* go = eng::Instantiate(tpl, canvas->transform());
            view = go->GetComponent<ShopView>();
            // The enum value indexes both listShop and tabs, so the layout has to list its tabs in
            // TabType order; at() throws if one is lacking.
            for (TabType t : {TabType::SkinItems, TabType::AnimationItems, TabType::ModelItems, TabType::VipTrailItems})
                tabs[static_cast<int>(t)] = view->listShop.at(static_cast<size_t>(t)).get();
            stage = Obj3DController::Ins();
        }
        view->Show({trails});
        return view;
    }
    UITab* TabControl() const { return view->gameObject()->FindChildByPath("Container/Shop/ShopPanel")->GetComponent<UITab>(); }
    bool BuyShown() const { return view->buyBtn->gameObject()->activeSelf(); }

    eng::Canvas* canvas = nullptr;
    ShopView* view = nullptr;
};
