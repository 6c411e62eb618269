// Value widgets: fill bars, balances, prices and timer countdowns.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/audio/UIMusicToggle.h"
#include "framework/features/TickTimer.h"
#include "framework/userdata/BasicUserData.h"
#include "framework/userdata/Currency.h"
#include "framework/userdata/Timer.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/userdata/UserTimer.h"
#include "framework/widgets/UICurrency.h"
#include "framework/widgets/UIPrice.h"
#include "framework/widgets/UIProgressBar.h"
#include "framework/widgets/UIReward.h"
#include "framework/widgets/UITimer.h"
#include "framework/widgets/ToggleText.h"
#include "engine/ui/Toggle.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

class ValueWidgetsTest : public ProgressionTest {
protected:
    static eng::Text* MakeText(const char* name, eng::Transform* parent = nullptr) {
        return eng::GameObject::Create(name, parent)->AddComponent<eng::Text>();
    }
    static UIProgressBar* MakeBar(bool inverse, eng::Transform* parent = nullptr) {
        auto* go = eng::GameObject::Create("Bar", parent);
        auto* bar = go->AddComponent<UIProgressBar>();
        bar->image = go->AddComponent<eng::Image>();
        bar->inverse = inverse;
        return bar;
    }
    // Reaches an exact balance through AddValue by adding the difference: from 1234, SetGold(49)
    // adds -1185. A caller therefore need not know what earlier steps left in the account.
    static void SetGold(double v) {
        Currency* gold = UserCurrency::Gold();
        gold->AddValue(v - gold->Value(), true);
    }
};

TEST_F(ValueWidgetsTest, ProgressBarClampsAndInverseStaysEmptyAtZero) {
    struct Case {
        bool inverse;
        float in, percent, fill;
    };
    UIProgressBar* plain = MakeBar(false);
    UIProgressBar* inv = MakeBar(true);
    // Input is clamped to 0..1 first and then inverted for the fill: 0.25 fills 0.75 on an inverse
    // bar. Zero is the exception, filling 0 and not 1, and -1 lands in it after clamping. percent
    // keeps the clamped, uninverted value.
    for (const Case& c : {Case{false, 0.25f, 0.25f, 0.25f}, Case{true, 0.25f, 0.25f, 0.75f}, Case{true, 0.0f, 0.0f, 0.0f},
                          Case{true, 1.0f, 1.0f, 0.0f}, Case{false, 1.5f, 1.0f, 1.0f}, Case{false, -2.0f, 0.0f, 0.0f},
                          Case{true, -1.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.inverse << " " << c.in);
        UIProgressBar* bar = c.inverse ? inv : plain;
        bar->SetPercent(c.in);
        EXPECT_FLOAT_EQ(bar->percent, c.percent);
        EXPECT_FLOAT_EQ(bar->image->fillAmount, c.fill);
    }
}

TEST_F(ValueWidgetsTest, CurrencyDisplayFollowsItsBalance) {
    SetGold(1234);
    auto* go = eng::GameObject::Create("Gold");
    // Activated only after name, text and icon are set, so that enabling finds the currency to
    // show and subscribe to.
    go->SetActive(false);
    auto* ui = go->AddComponent<UICurrency>();
    ui->currencyName = "Gold";
    ui->valueText = MakeText("Value", go->transform());
    ui->icon = go->AddComponent<eng::Image>();
    go->SetActive(true);
    ASSERT_EQ(ui->Currency(), UserCurrency::Gold());
    EXPECT_EQ(ui->valueText->text(), "1,234");
    EXPECT_TRUE(ui->icon->sprite) << "the currency's icon";
    // 1234 + 766 = 2000 reaches the text without a call to the widget, which shows that it listens
    // to the balance.
    UserCurrency::Gold()->AddValue(766, true);
    EXPECT_EQ(ui->valueText->text(), "2,000");
    // The last value is the balance before the latest change, so the text goes back to 1234 while
    // the account stays at 2000.
    ui->ShowLastValue();
    EXPECT_EQ(ui->valueText->text(), "1,234");
    // Halfway between the last and the current value: 1234 + 0.5 * 766 = 1617.
    ui->ShowLastValueWithPercent(0.5f);
    EXPECT_EQ(ui->valueText->text(), "1,617");
    go->SetActive(false);
    // The balance becomes 2001, and the text must keep what it had when the widget was disabled.
    UserCurrency::Gold()->AddValue(1, true);
    EXPECT_EQ(ui->valueText->text(), "1,617") << "no longer subscribed";
}

TEST_F(ValueWidgetsTest, CurrencyDisplayWithoutABalanceShowsNothing) {
    auto* go = eng::GameObject::Create("None");
    go->SetActive(false);
    auto* ui = go->AddComponent<UICurrency>();
    ui->currencyName = "Rubies";
    ui->valueText = MakeText("Value", go->transform());
    go->SetActive(true);
    EXPECT_EQ(ui->Currency(), nullptr);
    // A change in another currency must not reach a widget whose own lookup came back null.
    UserCurrency::Gold()->AddValue(5, true);
    EXPECT_EQ(ui->valueText->text(), "");
}

TEST_F(ValueWidgetsTest, PriceIsRedBelowAndWhiteFromTheValue) {
    auto* go = eng::GameObject::Create("Price");
    auto* price = go->AddComponent<UIPrice>();
    price->priceText = MakeText("Text", go->transform());
    price->icon = eng::GameObject::Create("Icon", go->transform())->AddComponent<eng::Image>();
    PriceConfig cfg;
    cfg.currency = "Gold";
    cfg.value = 1500;
    price->SetPrice(cfg);
    EXPECT_EQ(price->priceText->text(), "1500") << "plain integer";
    EXPECT_TRUE(price->icon->sprite);
    cfg.value = 50;
    price->SetPrice(cfg);
    for (auto [gold, white] : {std::pair{49.0, false}, std::pair{50.0, true}, std::pair{0.0, false}}) {
        SetGold(gold);
        price->UpdateUI();
        EXPECT_EQ(price->UserCanBuy(), white) << gold;
        EXPECT_EQ(price->priceText->color, white ? eng::Color::white() : eng::Color::red()) << gold;
    }
}

TEST_F(ValueWidgetsTest, RewardShowsIconAndAmount) {
    auto* go = eng::GameObject::Create("Reward");
    auto* r = go->AddComponent<UIReward>();
    r->icon = go->AddComponent<eng::Image>();
    r->amountText = MakeText("Amount", go->transform());
    RewardConfig reward;
    reward.rewardId = UserCurrency::Gold()->id;
    for (auto [amount, text] : {std::pair{100.0, "100"}, std::pair{2.5, "2.5"}}) {
        reward.amount = amount;
        r->SetData(reward);
        EXPECT_EQ(r->amountText->text(), text);
    }
    EXPECT_TRUE(r->icon->sprite);
}

TEST_F(ValueWidgetsTest, ToggleCaptionFollowsTheSwitch) {
    auto* go = eng::GameObject::Create("Music");
    go->SetActive(false);
    auto* toggle = go->AddComponent<eng::Toggle>();
    // Set without a notice, so the caption can learn the starting value only by reading the toggle
    // when it is enabled.
    toggle->SetIsOnWithoutNotify(false);
    auto* caption = go->AddComponent<ToggleText>();
    caption->target = MakeText("Caption", go->transform());
    go->SetActive(true);
    EXPECT_EQ(caption->target->text(), "Off") << "the current value at once";
    toggle->SetIsOn(true);
    EXPECT_EQ(caption->target->text(), "On");
    toggle->SetIsOn(false);
    EXPECT_EQ(caption->target->text(), "Off");
}

// The settings panel's rows: the switch sets its toggle from the stored setting without a
// notice, and the caption beside it still reads that setting.
TEST_F(ValueWidgetsTest, ToggleCaptionShowsAStoredSwitchOff) {
    // The stored setting is off while the toggle starts on, so the caption can read Off only if
    // the stored value has taken effect by the end of activation.
    BasicUserData::Ins()->musicOn = false;
    auto* go = eng::GameObject::Create("Music");
    go->SetActive(false);
    go->AddComponent<eng::Toggle>()->SetIsOnWithoutNotify(true);
    go->AddComponent<UIMusicToggle>();
    auto* caption = go->AddComponent<ToggleText>();
    caption->target = MakeText("Caption", go->transform());
    go->SetActive(true);
    EXPECT_EQ(caption->target->text(), "Off");
}

class TimerWidgetTest : public ValueWidgetsTest {
protected:
    void SetUp() override {
        ValueWidgetsTest::SetUp();
        // Timer 11 runs for 300 s and cannot be extended. Timer 12 adds 60 s per extension and may
        // hold at most 180 s, which is where the sums in the expandable test come from.
        UseAsset("TimerSetting", {{"timers", Json::array({
            {{"id", 11}, {"name", "Plain"}, {"duration", 300}, {"autoActive", false}, {"expandable", false}, {"maxDuration", 0}},
            {{"id", 12}, {"name", "Stack"}, {"duration", 60}, {"autoActive", false}, {"expandable", true}, {"maxDuration", 180}},
        })}});
        // With the clock frozen, time passes only through Advance, so the countdown texts can be
        // compared exactly.
        eng::Clock::Freeze(eng::DateTime::FromParts(2026, 3, 1, 12, 0, 0));
        eng::Clock::SetLocalOffset(0);
    }
    UITimer* MakeTimer(int id, bool inverse) {
        auto* go = eng::GameObject::Create("Timer");
        go->SetActive(false);
        go->AddComponent<TickTimer>();
        auto* ui = go->AddComponent<UITimer>();
        ui->timerId = id;
        ui->inverse = inverse;
        ui->timeText = MakeText("Time", go->transform());
        ui->finishedText = MakeText("Done", go->transform());
        ui->startButton = eng::GameObject::Create("Start", go->transform())->AddComponent<eng::Button>();
        ui->progressBar = MakeBar(false, go->transform());
        ui->bufferProgressBar = MakeBar(false, go->transform());
        // Activation comes last, once the TickTimer, timer id and child widgets are set, as
        // enabling is what hooks the widget to the ticks.
        go->SetActive(true);
        return ui;
    }
};

TEST_F(TimerWidgetTest, PlainTimerCountsDownAndReopensItsButton) {
    for (bool inverse : {false, true}) {
        SCOPED_TRACE(inverse);
        UITimer* ui = MakeTimer(11, inverse);
        ASSERT_NE(ui->Timer(), nullptr);
        // Both passes use timer 11, so it is stopped first to start each pass from the same state.
        ui->Timer()->Stop();
        ui->StartTimer();
        EXPECT_EQ(ui->timeText->text(), "05:00s");
        EXPECT_TRUE(ui->timeText->gameObject()->activeSelf());
        EXPECT_FALSE(ui->finishedText->gameObject()->activeSelf());
        EXPECT_FALSE(ui->startButton->interactable);
        // The elapsed share is 0 at the start. The bar itself was made with inverse off, so the 1
        // comes from UITimer's own inverse flag.
        EXPECT_FLOAT_EQ(ui->progressBar->percent, inverse ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(ui->RemainingTime(), 300.0f);

        eng::Clock::Advance(120.4);
        // The tick is delivered by hand after moving the clock. 300 - 120.4 leaves 179.6 s, cut to
        // 179 s, which is 2 min 59 s.
        ui->OnTick();
        EXPECT_EQ(ui->timeText->text(), "02:59s") << "179.6 s left shows 179";
        EXPECT_FLOAT_EQ(ui->RemainingTime(), 179.0f) << "whole seconds, fraction dropped";

        eng::Clock::Advance(200);
        ui->OnTick();
        EXPECT_TRUE(ui->IsFinished());
        EXPECT_TRUE(ui->startButton->interactable);
        EXPECT_TRUE(ui->finishedText->gameObject()->activeSelf());
        EXPECT_FALSE(ui->timeText->gameObject()->activeSelf());
        ui->IsActive = false;
        ui->UpdateUI();
        EXPECT_FALSE(ui->startButton->interactable) << "IsActive gates the button";
        // Destroyed at once so that the next pass has no earlier widget still bound to the same
        // timer.
        eng::Object::DestroyImmediate(ui->gameObject());
    }
}

TEST_F(TimerWidgetTest, ExpandableTimerShowsTheLevelAfterOneMoreExtension) {
    UITimer* ui = MakeTimer(12, false);
    ASSERT_NE(ui->Timer(), nullptr);
    struct Case {
        int64_t left;
        bool interactable;
        float buffer;
    };
    // An extension adds 60 s. From 100 s it gives 160 of 180, which fits, so the button is open
    // and the buffer shows 160/180. From 130 s it would give 190, so the button closes and the
    // buffer is held at 1. The elapsed share, (60 - 100) / 60 in the first case, is below zero in
    // both.
    for (const Case& c : {Case{100, true, 160.0f / 180.0f}, Case{130, false, 1.0f}}) {
        SCOPED_TRACE(c.left);
        // left is in seconds and EndTime in ticks, ten million to the second.
        ui->Timer()->EndTime = ::Timer::NowTicks() + c.left * 10'000'000;
        ui->UpdateUI();
        EXPECT_EQ(ui->startButton->interactable, c.interactable);
        EXPECT_NEAR(ui->bufferProgressBar->percent, c.buffer, 1e-5);
        EXPECT_FLOAT_EQ(ui->progressBar->percent, 0.0f) << "more left than one duration: the elapsed share clamps to 0";
    }
}

TEST_F(TimerWidgetTest, TicksOnlyWhileEnabled) {
    UITimer* ui = MakeTimer(11, false);
    auto* tick = ui->GetComponent<TickTimer>();
    EXPECT_TRUE(static_cast<bool>(tick->onTick));
    ui->gameObject()->SetActive(false);
    // Disabling clears the handler itself, so a TickTimer that kept running would have nothing to
    // call.
    EXPECT_FALSE(static_cast<bool>(tick->onTick));
}

}  // namespace
