#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "framework/foundation/Executer.h"
#include "framework/foundation/IObserver.h"
#include "framework/views/View.h"
#include "framework/widgets/UITabLabel.h"
#include "game/menu/TabsItem.h"

// The shop: four tabs of items over the preview stage, the buy button and the celebration.
// While shown it follows the diamond balance and the inventory (a prize won on the wheel
// opened from the shop is owned at once).
class ShopView : public View, public IObserver {
public:
    eng::Ref<eng::ParticleSystem> buyEffect;
    eng::Ref<eng::Transform> buyBtn;
    eng::Ref<UITabLabel> vipShop;
    eng::Ref<UITabLabel> normalShop;
    eng::Ref<eng::GameObject> cameraShop;
    // Filled at run time in the order of the tabs in the scene.
    std::vector<eng::Ref<TabsItem>> listShop;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

    // params[0]: open the trail tab.
    void OnWillShow(const eng::MethodArgs& params) override;
    void OnWillHide() override;
    void OnNotify(IObservable* data, const std::vector<std::string>& scopes) override;

    void OnBuy();
    void ShowLuckySpin();
    void ShowHideBuyBtn(bool value);
    void HideEffect();
    void OnActiveShop();
    void SetupAllShop();

private:
    LateExe::Executer& Exe();
    void Unsubscribe();
    uint64_t boughtListener_ = 0;
    bool subscribed_ = false;
    std::unique_ptr<LateExe::Executer> executer_;
};
