/*
 * Tests a prize wheel from number formatting up to the dialog around it: weighted draws, payment,
 * landing angle, vibration, sound and the prize display. The fixtures write a small wheel
 * configuration or use the shipped one, build the widget tree by hand while it is inactive, and
 * switch it on once its fields are set. A turn is started with Spin, which charges a paid wheel at
 * once, and then simulated time runs until the wheel stops and pays. Listeners on vibration and
 * advertisement failure are shared beyond a single test, so TearDown detaches them.
 */
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Vibration.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/audio/HapticManager.h"
#include "framework/audio/SfxPlayer.h"
#include "framework/audio/SfxSingleChannelPlayer.h"
#include "framework/features/SpinSetting.h"
#include "framework/userdata/Timer.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/userdata/UserTimer.h"
#include "framework/widgets/DiamondMainMenuAnimControl.h"
#include "framework/widgets/LuckySpinDialog.h"
#include "framework/widgets/UIFormat.h"
#include "framework/widgets/UIPrice.h"
#include "framework/widgets/UIReward.h"
#include "framework/widgets/UISpinController.h"
#include "framework/widgets/UISpinItem.h"
#include "tests/framework/audio/SoundTestSupport.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

TEST(UIFormatTest, NumbersAndPercentages) {
    // The negative values check that the minus sign is not counted as a digit: -123 must not
    // become "-,123". The last value does not fit in 32 bits.
    const std::vector<std::pair<long long, std::string>> grouped = {
        {0, "0"},       {999, "999"}, {1000, "1,000"}, {1234, "1,234"}, {1234567, "1,234,567"}, {-1500, "-1,500"},
        {-123, "-123"}, {12345678901, "12,345,678,901"}};  // never shortened, however long
    for (const auto& [v, text] : grouped) EXPECT_EQ(UIFormat::Grouped(v), text) << v;
    // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4; rounding halves up would
    // give 3 for the first.
    const std::vector<std::pair<double, std::string>> rounded = {{2.5, "2"}, {3.5, "4"}, {1500.0, "1,500"}, {0.4, "0"}};
    for (const auto& [v, text] : rounded) EXPECT_EQ(UIFormat::GroupedRounded(v), text) << v;
    // The input is a fraction, shown times 100 with two decimals kept even when they are zero.
    const std::vector<std::pair<double, std::string>> percent = {
        {0.05, "5.00%"}, {0.125, "12.50%"}, {0.333, "33.30%"}, {1.0, "100.00%"}, {0.0, "0.00%"}};
    for (const auto& [v, text] : percent) EXPECT_EQ(UIFormat::Percent(v), text) << v;
}

// The prizes in UseWheel pay into this currency id. It has to be the id behind
// UserCurrency::Gold(), or the balance checks would not see the payout.
constexpr int kGold = 1409662950;

// A wheel with eight segments 45 degrees apart under a fixed pointer.
class LuckySpinTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        haptics = 0;
        // The handler captures the fixture and is registered under its address. TearDown removes
        // it with the same key, as a later vibration would otherwise call into a destroyed
        // fixture.
        eng::Vibration::requested.Add(this, [this](eng::HapticTypes) { ++haptics; });
    }
    void TearDown() override {
        eng::Vibration::requested.Remove(this);
        // This handler is static, and a dialog test gives it a lambda that refers to a local
        // counter, so it must not outlive that test.
        LuckySpinDialog::onShowAdsFail = nullptr;
        ProgressionTest::TearDown();
    }
    // A paid wheel with the given draw weights; prize i pays 10 * (i + 1) Gold.
    void UseWheel(const std::vector<int>& ratios, bool watchAd = false) {
        // Position, id and prize are tied together: index i has id 100 + i and pays 10 * (i + 1),
        // so index 5 is id 105 and pays 60. Other tests rely on these numbers.
        Json items = Json::array();
        for (size_t i = 0; i < ratios.size(); ++i)
            items.push_back({{"id", 100 + static_cast<int>(i)},
                             {"name", "P" + std::to_string(i)},
                             {"ratio", ratios[i]},
                             {"ratioPercent", 0.1},
                             {"reward", {{"type", "Currency"}, {"rewardId", kGold}, {"amount", 10 * (i + 1)}}}});
        // The wheel id 7 is the default spinId of MakeWheel, and the price of 5 Gold is the amount
        // the balance checks subtract.
        UseAsset("SpinSetting", {{"spins",
                                  {{{"id", 7},
                                    {"name", "Test"},
                                    {"watchAd", watchAd},
                                    {"cost", {{"currency", "Gold"}, {"value", 5}}},
                                    {"spinItems", items}}}}});
    }
    UISpinController* MakeWheel(size_t segments, int spinId = 7) {
        auto* wheel = eng::GameObject::Create("Wheel");
        // The wheel stays inactive while it is assembled, so that on activation the controller
        // finds its spinId and its segments in place. Setting them after activation would be too
        // late for work done at that moment.
        wheel->SetActive(false);
        auto* c = wheel->AddComponent<UISpinController>();
        c->spinId = spinId;
        for (size_t i = 0; i < segments; ++i) {
            auto* seg = eng::GameObject::Create("Seg" + std::to_string(i), wheel->transform());
            // The spacing is 45 degrees whatever the number of segments, so a wheel of two or
            // three fills only part of the circle.
            seg->transform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f * static_cast<float>(i)});
            auto* item = seg->AddComponent<UISpinItem>();
            item->spinController = c;
            item->spinItemId = 100 + static_cast<int>(i);
        }
        wheel->SetActive(true);
        return c;
    }
    // A wheel without segments whose spin button shows the price.
    UISpinController* MakePricedWheel() {
        auto* wheel = eng::GameObject::Create("Wheel");
        wheel->SetActive(false);
        auto* c = wheel->AddComponent<UISpinController>();
        c->spinId = 7;
        c->spinButton = eng::GameObject::Create("SpinButton", wheel->transform())->AddComponent<eng::Button>();
        auto* priceGo = eng::GameObject::Create("Price", c->spinButton->transform());
        c->price = priceGo->AddComponent<UIPrice>();
        c->price->priceText = eng::GameObject::Create("Value", priceGo->transform())->AddComponent<eng::Text>();
        wheel->SetActive(true);
        return c;
    }
    // Brings an angle into the range -180 to 180, so that its size is the distance from the
    // pointer at 0. The remainder keeps the sign of the input, hence a correction on each side:
    // 358 becomes -2, and -200 becomes 160.
    static float Wrapped(float a) {
        a = std::fmod(a, 360.0f);
        if (a > 180.0f) a -= 360.0f;
        if (a < -180.0f) a += 360.0f;
        return a;
    }
    int haptics = 0;
    // Owns the clips whose plain addresses are handed to the audio sources, and keeps them alive
    // until the fixture goes.
    std::vector<std::unique_ptr<eng::AudioClip>> clips;
};

TEST_F(LuckySpinTest, DrawFollowsTheRatios) {
    UseWheel({60, 10, 30});
    UISpinController* c = MakeWheel(3);
    ASSERT_EQ(c->SpinItems().size(), 3u);
    // A fixed seed gives the same draws on every run, so the tolerances below cannot fail by
    // chance from one run to the next.
    eng::Random::InitState(1234);
    std::map<int, int> hits;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++hits[c->CalculateSelectedItem()->spinItemId];
    // The weights add up to 100, so a weight of 60 should take 60% of the draws. With 20000 draws
    // the standard deviation is about 0.0035 here, which makes 0.015 a margin of roughly four
    // deviations.
    EXPECT_NEAR(hits[100] / double(draws), 0.60, 0.015);
    EXPECT_NEAR(hits[101] / double(draws), 0.10, 0.015);
    EXPECT_NEAR(hits[102] / double(draws), 0.30, 0.015);
}

TEST_F(LuckySpinTest, ZeroRatioSegmentIsNotDrawn) {
    UseWheel({0, 50, 50});
    UISpinController* c = MakeWheel(3);
    eng::Random::InitState(99);
    int zero = 0;
    for (int i = 0; i < 5000; ++i) zero += c->CalculateSelectedItem()->spinItemId == 100;
    EXPECT_EQ(zero, 0) << "only a draw of exactly the total falls back to it";
}

TEST_F(LuckySpinTest, PaidTurnChargesLandsUnderThePointerAndPays) {
    UseWheel({1, 1, 1, 1, 1, 1, 1, 1});
    UISpinController* c = MakeWheel(8);
    // The wheel starts off its zero position, so a landing computed without regard to the current
    // rotation would miss the pointer by 30 degrees.
    c->transform()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    Currency* gold = UserCurrency::Gold();
    gold->AddValue(100, false);
    // Read after the top-up, so the later checks hold whatever balance the profile started with.
    const double before = gold->Value();
    // Index 5 sits at 225 degrees on the wheel and pays 60. Passing it to Spin fixes the outcome
    // instead of drawing it.
    UISpinItem* chosen = c->SpinItems()[5];
    std::vector<int> ended;
    c->onEnded = [&](UISpinItem* i) { ended.push_back(i->spinItemId); };

    c->Spin(chosen);
    EXPECT_EQ(gold->Value(), before - 5) << "the price is taken before the wheel turns";
    EXPECT_TRUE(c->IsSpinning());
    c->Spin();
    EXPECT_EQ(gold->Value(), before - 5) << "no second charge while turning";
    eng::Time::timeScale = 0.0f;  // the wheel turns on unscaled time
    RunFor(6.0f);
    // Put back before the next ASSERT, which leaves the test at once on failure and would carry
    // the stopped clock into later tests.
    eng::Time::timeScale = 1.0f;
    ASSERT_FALSE(c->IsSpinning());
    EXPECT_EQ(ended, std::vector<int>{105});
    EXPECT_EQ(gold->Value(), before - 5 + 60);
    // The world angle includes the wheel's own rotation. To bring the segment from 225 to the
    // pointer, the wheel has to stop near 135 degrees, give or take the padding.
    const float landed = Wrapped(chosen->transform()->eulerAngles().z);
    EXPECT_LE(std::abs(landed), c->anglePadding + 0.5f) << "segment stops under the pointer, within the padding";
    EXPECT_TRUE(Logged("Selectd item: P5"));
    EXPECT_GE(haptics, 11);
    EXPECT_LE(haptics, 13) << "about one light tick per twelfth of the turn";
}

// The last vibration step is kept between turns. The first turn starts at the step already stored
// and stays still, while a later one sees a change from 6 to 0 and vibrates in its first frame.
TEST_F(LuckySpinTest, ALaterTurnVibratesOnceMoreAtItsStart) {
    UseWheel({1, 1});
    UISpinController* c = MakeWheel(2);
    UserCurrency::Gold()->AddValue(100, false);
    std::vector<int> atStart, inAll;
    for (int turn = 0; turn < 3; ++turn) {
        // The counter runs on through the test, so each turn is measured as a difference from
        // here.
        const int before = haptics;
        c->Spin();
        Step(1);
        atStart.push_back(haptics - before);
        RunFor(6.0f);
        ASSERT_FALSE(c->IsSpinning());
        inAll.push_back(haptics - before);
    }
    EXPECT_EQ(atStart, (std::vector<int>{0, 1, 1})) << "the step falls back from the end's 6 to 0";
    // The extra vibration at the start is the whole difference between the first turn and the
    // second; from then on the count is steady.
    EXPECT_EQ(inAll[1], inAll[0] + 1);
    EXPECT_EQ(inAll[2], inAll[1]);
}

// The price of a paid turn follows the balance: white and a working button when affordable,
// red and a dead button when not, whichever way the balance moves.
TEST_F(LuckySpinTest, PaidWheelPriceFollowsTheBalance) {
    UseWheel({1, 1});
    Currency* gold = UserCurrency::Gold();
    // Adding the difference brings the balance to exactly 4, whatever it was before.
    gold->AddValue(4 - gold->Value(), false);  // one short of the price
    UISpinController* c = MakePricedWheel();
    eng::GameObject* priceGo = c->price->gameObject();

    EXPECT_EQ(c->price->priceText->text(), "5");
    EXPECT_TRUE(priceGo->activeSelf());
    // The changes take the balance through 4, 5, 15, 4 and 6 against a price of 5. The second step
    // checks that having exactly the price is enough, and the last that the button recovers after
    // being locked again.
    const struct {
        double change;
        bool affordable;
    } steps[] = {{0, false}, {1, true}, {10, true}, {-11, false}, {2, true}};
    for (const auto& st : steps) {
        gold->AddValue(st.change, true);
        EXPECT_EQ(c->spinButton->interactable, st.affordable) << gold->Value();
        EXPECT_EQ(c->price->priceText->color, st.affordable ? eng::Color::white() : eng::Color::red()) << gold->Value();
    }
}

TEST_F(LuckySpinTest, AdvertisementWheelHidesItsPrice) {
    // The configuration still holds a cost of 5; the watchAd flag is what makes the wheel ignore
    // it.
    UseWheel({1, 1}, true);
    UISpinController* c = MakePricedWheel();
    eng::GameObject* priceGo = c->price->gameObject();
    EXPECT_FALSE(priceGo->activeSelf());
    EXPECT_TRUE(c->spinButton->interactable) << "an advertisement pays, whatever the balance";
}

// The start sound plays as the wheel sets off; its ticks go through a channel, so they stay
// silent while another sound of that channel still plays.
TEST_F(LuckySpinTest, StartSoundAndTicksOnTheirChannel) {
    UseWheel({1, 1});
    UserCurrency::Gold()->AddValue(100, false);
    auto* wheel = eng::GameObject::Create("Wheel");
    wheel->SetActive(false);
    auto* c = wheel->AddComponent<UISpinController>();
    c->spinId = 7;
    for (int i = 0; i < 2; ++i) {
        auto* seg = eng::GameObject::Create("Seg", wheel->transform());
        seg->transform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f * static_cast<float>(i)});
        auto* item = seg->AddComponent<UISpinItem>();
        item->spinController = c;
        item->spinItemId = 100 + i;
    }
    auto source = [&](const char* name, float seconds) {
        auto* src = eng::GameObject::Create(name, wheel->transform())->AddComponent<eng::AudioSource>();
        // Without this a source could start by itself on activation, and isPlaying would no longer
        // show that the wheel started it.
        src->playOnAwake = false;
        clips.push_back(SilentClip(seconds));
        src->clip = clips.back().get();
        return src;
    };
    auto* start = source("Start", 0.5f);
    c->sfxPlayer = start->gameObject()->AddComponent<SfxPlayer>();
    c->sfxPlayer->audioSource = start;
    c->sfxPlayer->soundName = "spin_start";
    // The clip is kept very short so that one tick has ended before the next begins; overlapping
    // ticks would be counted as one.
    eng::AudioSource* tick = source("Tick", 0.05f);
    c->tickSfx = tick->gameObject()->AddComponent<SfxSingleChannelPlayer>();
    c->tickSfx->channel = "wheel";
    c->tickSfx->audioSource = tick;
    // Thirty seconds outlast the six of the second turn, so the channel stays taken from its start
    // to its end.
    eng::AudioSource* busy = source("Busy", 30.0f);
    auto* other = busy->gameObject()->AddComponent<SfxSingleChannelPlayer>();
    other->channel = "wheel";
    other->audioSource = busy;
    wheel->SetActive(true);

    c->Spin();
    EXPECT_TRUE(start->isPlaying());
    int ticks = 0;
    bool was = false;
    // Counts the moments when the tick source goes from silent to playing. A clip that sounds over
    // several steps counts once, which is why time advances in small steps and the previous state
    // is kept outside the loop.
    auto countTicks = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += eng::Time::fixedDeltaTime) {
            Step(1, eng::Time::fixedDeltaTime);
            ticks += tick->isPlaying() && !was;
            was = tick->isPlaying();
        }
    };
    countTicks(6.0f);
    EXPECT_GE(ticks, 11) << "one tick per haptic step on a free channel";
    // The other sound starts only after the first turn, so the same wheel is heard once with a
    // free channel and once with a taken one.
    ASSERT_TRUE(other->Play());
    c->Spin();
    ticks = 0;
    countTicks(6.0f);
    EXPECT_EQ(ticks, 0) << "no tick over the channel's other sound";
}

TEST_F(LuckySpinTest, DisablingTheWheelMidTurnPaysNothing) {
    UseWheel({1, 1});
    UISpinController* c = MakeWheel(2);
    UserCurrency::Gold()->AddValue(100, false);
    const double before = UserCurrency::Gold()->Value();
    c->Spin();
    RunFor(1.0f);
    c->gameObject()->SetActive(false);
    // Runs past the time the turn would have ended, to show that no prize arrives late. The price
    // of 5 is not given back either.
    RunFor(6.0f);
    EXPECT_FALSE(c->IsSpinning());
    EXPECT_EQ(UserCurrency::Gold()->Value(), before - 5);
}

// The dialog over the shipped wheel: free turn, then advertisements.
class LuckySpinDialogTest : public LuckySpinTest {
protected:
    LuckySpinDialog* MakeDialog() {
        const int wheelId = SpinSetting::Ins()->spins.front().id;
        auto* root = eng::GameObject::Create("LuckySpin");
        root->SetActive(false);
        auto* d = root->AddComponent<LuckySpinDialog>();
        d->name = "LuckySpin";
        // The wheel is made empty and moved under the inactive root, and its segments are added
        // there. Switching the root on then brings the wheel up with its segments present.
        UISpinController* c = MakeWheel(0, wheelId);
        c->transform()->SetParent(root->transform());
        const auto& prizes = SpinSetting::Ins()->spins.front().spinItems;
        // Ids come from the configuration, so the segments match its prizes in number and order.
        // The spacing suits up to eight prizes; a ninth would sit at 360 degrees, on top of the
        // first.
        for (size_t i = 0; i < prizes.size(); ++i) {
            auto* seg = eng::GameObject::Create("Seg", c->transform());
            seg->transform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f * static_cast<float>(i)});
            auto* item = seg->AddComponent<UISpinItem>();
            item->spinController = c;
            item->spinItemId = prizes[i].id;
        }
        d->spinController = c;
        d->freeSpinUI = eng::GameObject::Create("Free", root->transform());
        d->adsSpinUI = eng::GameObject::Create("Ads", root->transform());
        d->timerTextUI = eng::GameObject::Create("Countdown", root->transform());
        d->prizePopup = eng::GameObject::Create("Prize", root->transform());
        d->bigWin = eng::GameObject::Create("BigWin", d->prizePopup->transform());
        d->prizeName = eng::GameObject::Create("Name", d->prizePopup->transform())->AddComponent<eng::Text>();
        d->prizeReward = eng::GameObject::Create("Reward", d->prizePopup->transform())->AddComponent<UIReward>();
        d->prizeReward->amountText = eng::GameObject::Create("Amount", d->prizeReward->transform())->AddComponent<eng::Text>();
        auto* anim = eng::GameObject::Create("Anim", root->transform());
        for (int i = 0; i < 2; ++i) eng::GameObject::Create("D", anim->transform());
        d->animControl = anim->AddComponent<DiamondMainMenuAnimControl>();
        d->targetAnimDiamond = eng::GameObject::Create("Counter", root->transform())->transform();
        root->SetActive(true);
        d->Show({});
        return d;
    }
};

TEST_F(LuckySpinDialogTest, FirstTurnIsFreeThenAFailedAdvertisementDoesNotTurn) {
    LuckySpinDialog* d = MakeDialog();
    ASSERT_NE(d->timer(), nullptr);
    EXPECT_TRUE(d->freeSpinUI->activeSelf());
    EXPECT_FALSE(d->adsSpinUI->activeSelf());

    d->OnSpin();
    // The flag tells how the current turn was obtained, not what the next one costs: it stays true
    // here although the button already offers an advertisement, and turns false with the next
    // OnSpin.
    EXPECT_TRUE(d->isFree());
    EXPECT_TRUE(d->timer()->Started) << "the free turn starts the countdown";
    EXPECT_TRUE(d->adsSpinUI->activeSelf());
    EXPECT_FALSE(d->freeSpinUI->activeSelf());
    EXPECT_FALSE(d->timerTextUI->activeSelf()) << "countdown hidden while turning";
    EXPECT_TRUE(d->spinController->IsSpinning());
    RunFor(6.0f);
    EXPECT_FALSE(d->spinController->IsSpinning());
    EXPECT_TRUE(d->timerTextUI->activeSelf());

    int fails = 0;
    LuckySpinDialog::onShowAdsFail = [&](AdsEnums::AdError) { ++fails; };
    d->OnSpin();
    EXPECT_FALSE(d->isFree());
    // Leaves time for the failure to be reported, since it need not come within the OnSpin call.
    RunFor(2.0f);
    EXPECT_EQ(fails, 1) << "no advertisement is ready in a bare test, so the notice handler runs";
    EXPECT_FALSE(d->spinController->IsSpinning());
    EXPECT_TRUE(d->adsSpinUI->activeSelf());
}

TEST_F(LuckySpinDialogTest, TimerEndingSwitchesTheButtonBackToFree) {
    LuckySpinDialog* d = MakeDialog();
    d->timer()->Start(1.0f);
    // The countdown was started on the timer directly and not through a turn, so the buttons are
    // refreshed by hand.
    d->UpdateButtonUI();
    EXPECT_TRUE(d->adsSpinUI->activeSelf());
    // Moves the clock past the end of the countdown without waiting. CheckEnd then notices it, and
    // the buttons change without another UpdateButtonUI call, so the timer's end must reach the
    // dialog.
    eng::Clock::Freeze(eng::Clock::UtcNow().AddSeconds(5));
    d->timer()->CheckEnd();
    EXPECT_TRUE(d->freeSpinUI->activeSelf());
    EXPECT_FALSE(d->adsSpinUI->activeSelf());
}

// Every turn says what it won; the top prize adds the big-win look and its sound; diamonds fly
// to the balance only when the prize is diamonds.
TEST_F(LuckySpinDialogTest, EachTurnShowsItsPrizeAndTheTopPrizeTheBigWin) {
    LuckySpinDialog* d = MakeDialog();
    UISpinController* c = d->spinController.get();
    UISpinItem *jackpot = nullptr, *small = nullptr, *skin = nullptr;
    // Picks one segment of each sort. The big reward is tested first so that it cannot be taken
    // for an ordinary prize, and for the other two the first match is kept.
    for (UISpinItem* i : c->SpinItems()) {
        if (c->Config()->IsBigReward(i->spinItemId)) jackpot = i;
        else if (i->Config()->reward.type == RewardType::Item) skin = skin ? skin : i;
        else small = small ? small : i;
    }
    ASSERT_TRUE(jackpot && small && skin);
    d->timer()->Stop();
    // Grants each requested advertisement immediately, so that a turn is not held up by one.
    c->onRequestAd = [](std::function<void(bool)> done) { done(true); };
    int flights = 0;
    // A flight reports several fractions on its way, but 0 only once, so this counts flights and
    // not single diamonds.
    d->animControl->onDiamondArrived = [&](float f) { flights += f == 0.0f; };
    const struct {
        UISpinItem* item;
        bool big, flies;
    } cases[] = {{small, false, true}, {skin, false, false}, {jackpot, true, true}};
    for (const auto& k : cases) {
        const SpinItemConfig* prize = k.item->Config();
        const int before = flights;
        c->Spin(k.item);
        RunFor(6.0f);
        EXPECT_TRUE(d->prizePopup->activeSelf()) << prize->name;
        EXPECT_EQ(d->prizeName->text(), prize->name);
        EXPECT_EQ(d->prizeReward->amountText->text(), eng::ToText(prize->reward.amount)) << prize->name;
        EXPECT_EQ(d->bigWin->activeSelf(), k.big) << prize->name;
        EXPECT_EQ(flights - before, k.flies ? 1 : 0) << prize->name;
        d->ClosePrize();
        EXPECT_FALSE(d->prizePopup->activeSelf());
        // The big-win object is a child of the popup, so hiding the popup alone would leave its
        // own flag on and show it again with the next ordinary prize.
        EXPECT_FALSE(d->bigWin->activeSelf());
    }
}

TEST_F(LuckySpinTest, DiamondFlyInStaggersPulsesAndFinishesOnce) {
    auto* root = eng::GameObject::Create("Anim");
    root->SetActive(false);
    for (int i = 0; i < 10; ++i) eng::GameObject::Create("D" + std::to_string(i), root->transform());
    auto* anim = root->AddComponent<DiamondMainMenuAnimControl>();
    root->SetActive(true);
    ASSERT_EQ(anim->listDiamond.size(), 10u);
    for (auto& d : anim->listDiamond) EXPECT_FALSE(d->gameObject()->activeSelf());
    auto* target = eng::GameObject::Create("Counter")->transform();
    target->SetPosition({300.0f, 600.0f, 0.0f});

    std::vector<float> fractions;
    std::vector<double> arrivals;
    anim->onDiamondArrived = [&](float f) {
        fractions.push_back(f);
        arrivals.push_back(eng::Time::time);
    };
    int done = 0;
    anim->ActionMoveAnimation(target, true, [&] { ++done; });
    RunFor(0.5f);
    EXPECT_TRUE(anim->listDiamond[0]->gameObject()->activeSelf()) << "diamonds burst out";
    RunFor(4.0f);
    EXPECT_EQ(done, 1);
    // Ten diamonds give eleven reports, the last with fraction 1, while the vibration count below
    // is ten.
    ASSERT_EQ(fractions.size(), 11u);
    EXPECT_FLOAT_EQ(fractions.back(), 1.0f);
    // Starts at 2 because the gap between the first two reports does not follow the stagger; the
    // nine gaps after it are 0.1 seconds each.
    for (size_t i = 2; i < arrivals.size(); ++i) EXPECT_NEAR(arrivals[i] - arrivals[i - 1], 0.1, 0.02);
    for (auto& d : anim->listDiamond) {
        EXPECT_FALSE(d->gameObject()->activeSelf());
        // A diamond goes back to its starting place after the flight, so the next burst does not
        // begin at the target.
        EXPECT_EQ(d->localPosition().x, 0.0f);
    }
    EXPECT_EQ(haptics, 10);
}

}  // namespace
