/*
 * Runs the shop screen on top of the tabs found below its contents node: builds them, refreshes
 * them when the balance or the inventory notifies, and sells the item currently selected. The
 * selection arrives through statics of ShopAction, which OnBuy compares with the items. Awake has
 * to come before the first showing because it fills listShop. The two data subscriptions last from
 * OnWillShow to OnWillHide, the buy button's listener from setup to OnDestroy.
 */
#include "game/menu/ShopView.h"

#include "engine/core/Fields.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "framework/features/CurrencySetting.h"
#include "framework/features/RewardConfig.h"
#include "framework/userdata/RewardHandler.h"
#include "framework/userdata/Currency.h"
#include "framework/userdata/LocalData.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/userdata/UserInventory.h"
#include "framework/views/DialogManager.h"
#include "game/flow/GameBroker.h"
#include "game/config/UserSaveData.h"
#include "game/menu/Obj3DController.h"
#include "game/menu/ShopAction.h"
#include "game/menu/ShopInventory.h"

LateExe::Executer& ShopView::Exe() {
    // Made on first use; OnBuy needs it to time the end of the effect.
    if (!executer_) executer_ = std::make_unique<LateExe::Executer>(this);
    return *executer_;
}

void ShopView::Awake() {
    View::Awake();
    ShopInventory::OwnHeldItems();  // before the grids read ownership
    SetupAllShop();
}

void ShopView::SetupAllShop() {
    // Emptied first, so a repeated setup lists each tab once.
    listShop.clear();
    if (eng::GameObject* contents = gameObject()->FindChildByPath("Container/Shop/ShopPanel/Contents"))
        for (const auto& child : contents->children())
            if (auto* tab = child->GetComponent<TabsItem>()) {
                tab->Build();  // hidden tabs have not woken yet
                listShop.push_back(tab);
            }
    // The handle doubles as a flag: zero means not registered, so a second setup adds no second
    // listener.
    if (!boughtListener_) boughtListener_ = ShopAction::OnCheckBoughtHandle += [this](bool v) { ShowHideBuyBtn(v); };
}

void ShopView::OnDestroy() {
    // Covers destruction while the shop is still showing; after a normal hide this returns at
    // once.
    Unsubscribe();
    if (boughtListener_) ShopAction::OnCheckBoughtHandle -= boughtListener_;
    boughtListener_ = 0;
    View::OnDestroy();
}

void ShopView::OnWillShow(const eng::MethodArgs& params) {
    if (cameraShop) cameraShop->SetActive(true);
    OnActiveShop();
    bool openTrails = false;
    if (params.empty() || !eng::detail::ArgCast(params[0], openTrails))
        eng::Debug::LogError("ShopView - expected one bool parameter (open the trail tab)");
    // The trail tab is opened through the label's own click handler; with false no tab is clicked
    // here.
    if (openTrails && vipShop && vipShop->onClick) vipShop->onClick(vipShop.get());
    // Each subscription refreshes the grids at once.
    if (UserCurrency* balances = UserCurrency::Ins()) balances->Subcribe(this, {});
    if (UserInventory* inventory = UserInventory::Ins()) inventory->Subcribe(this, {});
    subscribed_ = true;
}

// Ignores which source or scope changed and recomputes everything. Held items become owned first,
// because the tabs then read ownership; the other way round a new prize would still look unowned.
void ShopView::OnNotify(IObservable*, const std::vector<std::string>&) {
    ShopInventory::OwnHeldItems();
    for (const auto& tab : listShop)
        if (tab) tab->RefreshOwnership();
}

void ShopView::Unsubscribe() {
    // Hiding and then destroying the view calls this twice; the flag turns the second call into
    // nothing.
    if (!subscribed_) return;
    subscribed_ = false;
    if (UserCurrency* balances = UserCurrency::Ins()) balances->Unsubcribe(this);
    if (UserInventory* inventory = UserInventory::Ins()) inventory->Unsubcribe(this);
}

void ShopView::OnWillHide() {
    Unsubscribe();
    if (cameraShop) cameraShop->SetActive(false);
    // The map's character takes on the saved choices only now, not while items are previewed.
    if (GameBroker* broker = GameBroker::Ins()) broker->UpdateCharacterData();
    View::OnWillHide();
}

void ShopView::OnActiveShop() {
    // The stage comes first, since the tabs then choose their saved items.
    if (Obj3DController* stage = Obj3DController::Ins()) stage->CheckCurrentPlayer();
    for (const auto& tab : listShop)
        if (tab) tab->CheckStatusTap(false);
}

void ShopView::OnBuy() {
    // The price and the ownership reach storage together.
    LocalData::Transaction commit;
    Currency* gold = UserCurrency::Gold();
    for (const auto& tab : listShop) {
        if (!tab) continue;
        ShopItem* found = nullptr;
        // Index and kind must both match: indices start at 0 in each tab, so index 0 alone could
        // mean a skin as well as a trail.
        for (const auto& it : tab->listShopItem)
            if (it && it->ipShop == ShopAction::ipShopCurrentSelect && it->type == ShopAction::typeShopCurrentSelect) {
                found = it.get();
                break;
            }
        if (!found) continue;
        // A balance equal to the price is enough: 300 held against a price of 300 adds -300 and
        // leaves 0.
        if (gold && gold->Value() >= found->price) {
            gold->AddValue(-static_cast<double>(found->price), true);
            // Set after the payment. If the balance change triggers a refresh, that refresh reads
            // ownership from the save, which does not hold the item yet, and would reset the flag.
            found->isBought = true;
            found->SaveBuy();
            ShowHideBuyBtn(false);
            found->UpdatePriceText();
            // An effect still showing from the previous purchase is left to finish, so a quick
            // second purchase neither restarts it nor schedules a second hide.
            if (buyEffect && !buyEffect->gameObject()->activeSelf()) {
                buyEffect->gameObject()->SetActive(true);
                buyEffect->Play();
                Exe().DelayExecute(buyEffect->duration, [this] { HideEffect(); });
            }
        } else {
            eng::Debug::LogError("Not Enough Money!");
        }
    }
    UserSaveData::Ins()->ConvertID();
}

void ShopView::ShowLuckySpin() {
    DialogManager::Ins()->Show("LuckySpin");
}

void ShopView::ShowHideBuyBtn(bool value) {
    if (buyBtn) buyBtn->gameObject()->SetActive(value);
}

void ShopView::HideEffect() {
    if (buyEffect) buyEffect->gameObject()->SetActive(false);
}

void ShopView::Update() {
    // Development builds only: pressing H hands 1000 of the first configured currency to the
    // reward handler.
    if (!eng::Application::isDevelopmentBuild() || !eng::Input::GetKeyDown(eng::KeyCode::H)) return;
    const CurrencyConfig& first = CurrencySetting::First("ShopView");
    RewardConfig reward;
    reward.type = RewardType::Currency;
    reward.rewardId = first.id;
    reward.amount = 1000;
    RewardHandler::Ins()->Apply({reward});
}

void ShopView::Reflect(eng::Fields& f) {
    View::Reflect(f);
    f("buyEffect", buyEffect);
    f("buyBtn", buyBtn);
    f("vipShop", vipShop);
    f("normalShop", normalShop);
    f("cameraShop", cameraShop);
}

void ShopView::RegisterMethods(eng::MethodTable& t) {
    View::RegisterMethods(t);
    t.Add("OnBuy", &ShopView::OnBuy);
    t.Add("ShowLuckySpin", &ShopView::ShowLuckySpin);
}
