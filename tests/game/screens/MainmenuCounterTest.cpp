// The main menu's diamond counter in the shipped game: it follows every change of the balance,
// and after a bonus result it counts up from the old balance as the diamonds fly in.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/menu/MainmenuView.h"
#include "tests/game/screens/MainSceneFixture.h"

namespace {

class MainmenuCounterTest : public MainSceneFixture {
protected:
    static std::string Counter() {
        View* menu = FindView<MainmenuView>("Mainmenu");
        return menu->gameObject()->FindChildByPath("TopBar/Diamonds/Value")->GetComponent<eng::Text>()->text();
    }
};

TEST_F(MainmenuCounterTest, FollowsTheBalanceAndCountsUpDuringTheFlyIn) {
    ASSERT_TRUE(Boot());
    EXPECT_EQ(Counter(), "0");
    SetGold(1250);
    EXPECT_EQ(Counter(), "1,250") << "a change shows at once";

    Views()->ShowWithParams("EndBonusGame", {40, false});
    View* bonus = Current();
    Call(bonus, "OnClaimClick");
    Call(bonus, "OnClaimDiamondClick");
    ASSERT_EQ(Current()->name, "Mainmenu");
    EXPECT_DOUBLE_EQ(UserCurrency::Gold()->Value(), 1290.0);
    EXPECT_EQ(Counter(), "1,250") << "the old balance while the diamonds burst out";
    bool between = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::string c = Counter();
            between |= c != "1,250" && c != "1,290";
            return c == "1,290";
        },
        5.0f));
    EXPECT_TRUE(between) << "counted up on the way, not in one jump";
}

}  // namespace
