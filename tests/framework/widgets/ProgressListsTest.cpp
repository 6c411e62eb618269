// Achievement lists and rows, the item shop and the inventory list.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/features/ItemSetting.h"
#include "framework/userdata/Currency.h"
#include "framework/userdata/UserAchievement.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/userdata/UserInventory.h"
#include "framework/widgets/AchievementGroupItem.h"
#include "framework/widgets/UIAchievement.h"
#include "framework/widgets/UIAchievementItem.h"
#include "framework/widgets/UIInventory.h"
#include "framework/widgets/UIInventoryItem.h"
#include "framework/widgets/UIShop.h"
#include "framework/widgets/UIShopItem.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

using Json = nlohmann::json;

// Common base for the list tests. Prototype rows live under an inactive object, so they stay
// dormant themselves while the lists use them as prefabs.
class ProgressListsTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        templates = eng::GameObject::Create("Templates");
        templates->SetActive(false);
    }
    static eng::Text* MakeText(const char* name, eng::Transform* parent) {
        return eng::GameObject::Create(name, parent)->AddComponent<eng::Text>();
    }
    // Reaches an exact balance by adding the difference, since it goes through AddValue: from 20,
    // a target of 100 adds 80.
    static void SetGold(double v) {
        Currency* gold = UserCurrency::Gold();
        gold->AddValue(v - gold->Value(), true);
    }
    static int GoldId() { return UserCurrency::Gold()->id; }
    // Collects the components of type T from the direct children, in child order, which is the
    // order the list shows. Children without that component, such as a placeholder, are skipped.
    template <class T>
    static std::vector<T*> Rows(eng::GameObject* list) {
        std::vector<T*> out;
        for (const auto& child : list->children())
            if (auto* r = child->GetComponent<T>()) out.push_back(r);
        return out;
    }
    eng::GameObject* templates = nullptr;
};

// --- achievements ---

Json Goal(int id, int group, const char* name, double require, int unlockBy = -1) {
    // An unlockBy of -1 means the goal waits for no other. The reward id written here is only a
    // filler: AchievementListTest::SetUp replaces it with the real currency id before the asset is
    // used.
    return {{"id", id}, {"name", name}, {"groupId", group}, {"priority", 0}, {"icon", ""}, {"removedAfterCompleted", false},
            {"unlockById", unlockBy}, {"hideOnClaimed", false},
            {"require", {{"type", "Action"}, {"requireId", 0}, {"action", "RightClick"}, {"require", require}}},
            {"rewards", Json::array({{{"type", "Currency"}, {"rewardId", "GOLD"}, {"amount", 20}}})}};
}

class AchievementListTest : public ProgressListsTest {
protected:
    void SetUp() override {
        ProgressListsTest::SetUp();
        // Goal 2 waits for goal 1, goal 3 needs more clicks than the tests make, and goal 4 sits
        // alone in a second group. The expected id lists below follow from this layout.
        Json groups = Json::array({
            {{"id", 100}, {"name", "Clicker"}, {"bonus", {{"type", "Currency"}, {"rewardId", GoldId()}, {"amount", 1}}},
             {"showAchievement", true},
             {"achievements", Json::array({Goal(1, 100, "Click 5", 5), Goal(2, 100, "Click 3 more", 3, 1), Goal(3, 100, "Click 9", 9)})}},
            {{"id", 200}, {"name", "Other"}, {"bonus", {{"type", "Currency"}, {"rewardId", GoldId()}, {"amount", 1}}},
             {"showAchievement", true}, {"achievements", Json::array({Goal(4, 200, "Elsewhere", 1)})}},
        });
        // Has to run before UseAsset, which takes the finished configuration; a claimed goal could
        // not pay into Gold otherwise.
        for (auto& g : groups)
            for (auto& a : g["achievements"]) a["rewards"][0]["rewardId"] = GoldId();
        UseAsset("AchievementSetting", {{"showGroup", true}, {"actions", Json::array({"RightClick", "LeftClick"})}, {"groups", groups}});
        rowTpl = MakeRowTemplate();
    }
    UIAchievementItem* MakeRowTemplate(bool alwaysShow = false) {
        auto* row = eng::GameObject::Create("Row", templates->transform());
        auto* item = row->AddComponent<UIAchievementItem>();
        item->nameText = MakeText("Name", row->transform());
        item->progressText = MakeText("Progress", row->transform());
        item->claimedText = MakeText("Claimed", row->transform());
        auto* barGo = eng::GameObject::Create("Bar", row->transform());
        item->progressBar = barGo->AddComponent<UIProgressBar>();
        item->progressBar->image = barGo->AddComponent<eng::Image>();
        item->claimButton = eng::GameObject::Create("Claim", row->transform())->AddComponent<eng::Button>();
        item->alwayShowButton = alwaysShow;
        return item;
    }
    eng::GameObject* MakeList(int group, bool showAll = false) {
        auto* go = eng::GameObject::Create("List");
        // The list is inactive until its group and prefab are set, because it builds its rows when
        // switched on.
        go->SetActive(false);
        eng::GameObject::Create("Placeholder", go->transform());
        auto* list = go->AddComponent<UIAchievement>();
        list->groupId = group;
        list->showAll = showAll;
        // Reads rowTpl at the time of the call, so a test can put in another template first, as
        // the one for the always shown button does.
        list->achievementPrefab = rowTpl->gameObject();
        go->SetActive(true);
        Step();  // the placeholder goes at the end of the frame
        return go;
    }
    static std::vector<int> Ids(eng::GameObject* list) {
        std::vector<int> out;
        for (auto* r : Rows<UIAchievementItem>(list)) out.push_back(r->Achievement()->id);
        return out;
    }
    UIAchievementItem* rowTpl = nullptr;
};

TEST_F(AchievementListTest, GroupListShowsItsActiveVisibleGoalsInOrder) {
    // Hidden before the list is built, so the test covers what a new list leaves out, not how a
    // live one reacts.
    UserAchievement::Ins()->FindById(3)->SetHide(true);
    eng::GameObject* list = MakeList(100);
    EXPECT_EQ(Ids(list), (std::vector<int>{1})) << "2 waits for 1, 3 is hidden, 4 is another group";
    eng::GameObject* all = MakeList(0, true);
    // The two are goals 1 and 4: showing all lifts the group filter, but goal 2 is still locked
    // and goal 3 still hidden.
    EXPECT_EQ(Ids(all).size(), 2u);
}

TEST_F(AchievementListTest, RowShowsCappedProgressAndClaimingReplacesIt) {
    // Starts from zero so that the balance after claiming is exactly the reward of 20.
    SetGold(0);
    eng::GameObject* list = MakeList(100);
    UIAchievementItem* row = Rows<UIAchievementItem>(list).at(0);
    EXPECT_EQ(row->nameText->text(), "Click 5");
    EXPECT_EQ(row->progressText->text(), "0/5");
    EXPECT_FALSE(row->claimButton->gameObject()->activeSelf()) << "hidden until reached";

    // Seven clicks overshoot the five required, yet the row shows 5/5 and a full bar, not 7/5 and
    // 1.4. Goal 3 needs nine, so it is not reached by them.
    UserAchievement::Ins()->DoAchieve(GameAction::RightClick, 7);
    EXPECT_EQ(row->progressText->text(), "5/5");
    EXPECT_FLOAT_EQ(row->progressBar->percent, 1.0f);
    EXPECT_TRUE(row->claimButton->gameObject()->activeSelf());
    EXPECT_TRUE(row->claimButton->interactable);

    ::Achievement* claimed = nullptr;
    row->OnClaim = [&](::Achievement* a) { claimed = a; };
    row->claimButton->Press();
    EXPECT_EQ(claimed, UserAchievement::Ins()->FindById(1));
    EXPECT_DOUBLE_EQ(UserCurrency::Gold()->Value(), 20.0) << "rewards paid";
    EXPECT_EQ(row->claimedText->text(), "Claimed");
    EXPECT_FALSE(row->claimButton->interactable);
    // The claimed row goes away at the end of this frame, so its text and button are read before
    // this step and the row pointer is not used after it.
    Step();
    // Goal 2 stands before goal 3 in the configuration but comes last here: the unlocked row is
    // appended and the list is not sorted again.
    EXPECT_EQ(Ids(list), (std::vector<int>{3, 2})) << "claimed row gone, the unlocked goal added last";
}

TEST_F(AchievementListTest, AlwaysShownButtonStaysVisibleButLocked) {
    // Replaces the template before MakeList, since rows already built would keep the old setting.
    rowTpl = MakeRowTemplate(true);
    eng::GameObject* list = MakeList(100);
    UIAchievementItem* row = Rows<UIAchievementItem>(list).at(0);
    EXPECT_TRUE(row->claimButton->gameObject()->activeSelf());
    EXPECT_FALSE(row->claimButton->interactable);
}

TEST_F(AchievementListTest, GroupButtonIsSilentUntilAGroupIsSet) {
    auto* go = eng::GameObject::Create("Group");
    go->SetActive(false);
    auto* item = go->AddComponent<AchievementGroupItem>();
    item->controller = go->AddComponent<eng::Button>();
    item->nameText = MakeText("Name", go->transform());
    go->SetActive(true);
    std::vector<int> picked;
    item->OnSelect = [&](int id) { picked.push_back(id); };
    // The handler is already attached, so the empty result shows that the press itself is ignored
    // while no group is set, as there is no id to report yet.
    item->controller->Press();
    EXPECT_TRUE(picked.empty());
    // Index 1 is the group with id 200, the value the second press has to deliver.
    item->SetData(UserAchievement::Ins()->Groups().at(1));
    EXPECT_EQ(item->nameText->text(), "Other");
    item->controller->Press();
    EXPECT_EQ(picked, (std::vector<int>{200}));
}

// --- item shop and inventory ---

Json ShopItemJson(int id, const char* name, int price, int maxAmount) {
    // A maxAmount of -1 does not stop AddItem, which takes item 501 to 3 in the inventory test,
    // but the shop counts such an item as owned after one purchase. A positive value, like 3 for
    // the boots, allows that many purchases.
    return {{"id", id}, {"name", name}, {"type", "Skin"}, {"icon", "Sprites/Icons/skin_02"}, {"init", 0}, {"maxAmount", maxAmount},
            {"price", {{"currency", "Gold"}, {"value", price}}}, {"showInShop", true}, {"attrs", Json::array()}};
}

class ItemShopTest : public ProgressListsTest {
protected:
    void SetUp() override {
        ProgressListsTest::SetUp();
        // The third item differs from the others both in type and in showInShop, so the skin shop
        // should list two rows.
        UseAsset("ItemSetting", {{"items", Json::array({ShopItemJson(501, "Cap", 30, -1), ShopItemJson(502, "Boots", 10, 3),
                                                        {{"id", 503}, {"name", "Dance"}, {"type", "Animation"}, {"icon", ""},
                                                         {"init", 0}, {"maxAmount", -1},
                                                         {"price", {{"currency", "Gold"}, {"value", 5}}},
                                                         {"showInShop", false}, {"attrs", Json::array()}}})}});
    }
    eng::GameObject* MakeShop() {
        auto* row = eng::GameObject::Create("Row", templates->transform());
        auto* item = row->AddComponent<UIShopItem>();
        item->nameText = MakeText("Name", row->transform());
        item->icon = row->AddComponent<eng::Image>();
        auto* priceGo = eng::GameObject::Create("Price", row->transform());
        item->price = priceGo->AddComponent<UIPrice>();
        item->price->priceText = MakeText("Text", priceGo->transform());
        item->price->icon = eng::GameObject::Create("Icon", priceGo->transform())->AddComponent<eng::Image>();
        item->buyButton = eng::GameObject::Create("Buy", row->transform())->AddComponent<eng::Button>();
        auto* go = eng::GameObject::Create("Shop");
        go->SetActive(false);
        auto* shop = go->AddComponent<UIShop>();
        // Kind and prefab are set while the shop is inactive, as the rows are made when it is
        // switched on.
        shop->itemType = ItemType::Skin;
        shop->itemPrefab = row;
        go->SetActive(true);
        return go;
    }
    static std::string PriceText(UIShopItem* r) { return r->price->priceText->text(); }
};

TEST_F(ItemShopTest, RowFollowsTheBalanceAndBuyingMarksItOwned) {
    SetGold(20);
    eng::GameObject* shop = MakeShop();
    auto rows = Rows<UIShopItem>(shop);
    ASSERT_EQ(rows.size(), 2u) << "only the listed kind";
    UIShopItem* cap = rows[0];
    EXPECT_EQ(cap->nameText->text(), "Cap");
    EXPECT_EQ(PriceText(cap), "30");
    EXPECT_EQ(cap->price->priceText->color, eng::Color::red());
    EXPECT_FALSE(cap->buyButton->interactable);

    // Brings the balance from 20 to 30, exactly the price. The existing row must turn affordable
    // without the shop being rebuilt.
    UserCurrency::Gold()->AddValue(10, true);
    EXPECT_EQ(cap->price->priceText->color, eng::Color::white());
    EXPECT_TRUE(cap->buyButton->interactable);

    cap->buyButton->Press();
    EXPECT_DOUBLE_EQ(UserCurrency::Gold()->Value(), 0.0);
    EXPECT_EQ(ReadData("UserCurrency").dump().find("\"value\":0") != std::string::npos, true) << "written at once";
    ASSERT_NE(UserInventory::Ins()->Find(501), nullptr);
    // One press buys one piece, and its price of 30 uses up the whole balance.
    EXPECT_DOUBLE_EQ(UserInventory::Ins()->Find(501)->Amount(), 1.0);
    EXPECT_EQ(PriceText(cap), "Onwed");
    // The balance is now 0, below the price, yet the text is white: an owned row no longer follows
    // the balance.
    EXPECT_EQ(cap->price->priceText->color, eng::Color::white());
    EXPECT_FALSE(cap->price->icon->gameObject()->activeSelf());
    EXPECT_FALSE(cap->buyButton->interactable);
}

TEST_F(ItemShopTest, CappedItemKeepsItsPriceUntilTheCap) {
    SetGold(100);
    eng::GameObject* shop = MakeShop();
    UIShopItem* boots = Rows<UIShopItem>(shop).at(1);
    // Each press takes 10, so the balance goes 90, 80, 70. The price stays after the first two
    // purchases and gives way only at the third, which reaches the cap.
    for (int bought = 1; bought <= 3; ++bought) {
        boots->buyButton->Press();
        EXPECT_EQ(PriceText(boots), bought < 3 ? "10" : "Onwed") << bought;
    }
    EXPECT_DOUBLE_EQ(UserCurrency::Gold()->Value(), 70.0);
}

TEST_F(ItemShopTest, InventoryRebuildsOnlyForNewKindsOfItem) {
    auto* rowTpl = eng::GameObject::Create("InvRow", templates->transform());
    auto* inv = rowTpl->AddComponent<UIInventoryItem>();
    inv->nameText = MakeText("Name", rowTpl->transform());
    inv->amountText = MakeText("Amount", rowTpl->transform());
    auto* go = eng::GameObject::Create("Inventory");
    go->SetActive(false);
    auto* list = go->AddComponent<UIInventory>();
    list->itemPrefab = rowTpl;
    go->SetActive(true);
    // The profile may already hold items, so the checks count rows relative to this number instead
    // of expecting a fixed one.
    const size_t start = list->items.size();

    UserInventory::Ins()->AddItem(501, 1);
    Step();
    // These pointers are compared with the rows after the second AddItem, so they serve as the
    // record of which objects existed before it.
    auto rows = Rows<UIInventoryItem>(go);
    ASSERT_EQ(rows.size(), start + 1);
    UIInventoryItem* cap = nullptr;
    // Searches by id because the position of the new row depends on what was held before.
    for (auto* r : rows)
        if (r->Item().id == 501) cap = r;
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->nameText->text(), "Cap");
    EXPECT_EQ(cap->amountText->text(), "1");

    // The item is already listed, so its amount goes from 1 to 3 in the same row. The cap pointer
    // is read again below and stays valid only because the list is not rebuilt.
    UserInventory::Ins()->AddItem(501, 2);
    Step();
    EXPECT_EQ(Rows<UIInventoryItem>(go).size(), start + 1);
    EXPECT_EQ(Rows<UIInventoryItem>(go).back()->gameObject(), rows.back()->gameObject()) << "rows kept";
    EXPECT_EQ(cap->amountText->text(), "3");
}

TEST_F(ItemShopTest, InventoryListsHoldingsInAuthoringOrder) {
    // Ids are drawn at random; the list follows the configuration, not the ids.
    UseAsset("ItemSetting", {{"items", Json::array({ShopItemJson(900, "Hat", 10, -1), ShopItemJson(100, "Scarf", 10, -1),
                                                    ShopItemJson(500, "Gloves", 10, -1)})}});
    // Added in ascending id order, which differs from the configured order of 900, 100, 500. A
    // list sorted by id or by time of receipt would therefore start with the scarf and fail.
    UserInventory::Ins()->AddItem(100, 1);
    UserInventory::Ins()->AddItem(500, 1);
    UserInventory::Ins()->AddItem(900, 1);
    auto* rowTpl = eng::GameObject::Create("InvRow", templates->transform());
    rowTpl->AddComponent<UIInventoryItem>()->nameText = MakeText("Name", rowTpl->transform());
    auto* go = eng::GameObject::Create("Inventory");
    go->SetActive(false);
    go->AddComponent<UIInventory>()->itemPrefab = rowTpl;
    // The holdings exist before the list is switched on, so the rows come from its first build and
    // no frame has to pass before they are read.
    go->SetActive(true);
    std::vector<std::string> names;
    for (auto* row : Rows<UIInventoryItem>(go)) names.push_back(row->nameText->text());
    // Exactly three names are expected, so a configured item that is not held, or one without
    // configuration, must not add a row here.
    EXPECT_EQ(names, (std::vector<std::string>{"Hat", "Scarf", "Gloves"}));
}

}  // namespace
