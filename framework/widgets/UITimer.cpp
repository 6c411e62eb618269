/*
 * Connects a stored timer to its texts, button and bars. Awake fetches the timer, and while the
 * widget is enabled each tick checks for the end and redraws. With no timer, ticks and starts do
 * nothing.
 */
#include "framework/widgets/UITimer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "framework/features/TickTimer.h"
#include "framework/features/TimerConfig.h"
#include "framework/toolkit/Helper.h"
#include "framework/userdata/Timer.h"
#include "framework/userdata/UserTimer.h"
#include "framework/widgets/UIWidgetUtil.h"

void UITimer::Awake() {
    if (startButton) startButton->onClick.AddListener([this] { StartTimer(); });
    if (timerId != -1)
        if (UserTimer* user = UserTimer::Ins()) timer_ = user->FindOrCreate(timerId);
}

void UITimer::OnEnable() {
    if (auto* tick = GetComponent<TickTimer>()) tick->onTick = [this] { OnTick(); };
}

void UITimer::OnDisable() {
    // The callback holds a bare pointer to this widget, so it is removed while the widget is
    // disabled.
    if (auto* tick = GetComponent<TickTimer>()) tick->onTick = nullptr;
}

void UITimer::OnTick() {
    if (!timer_) return;
    timer_->CheckEnd();
    UpdateUI();
}

void UITimer::StartTimer() {
    if (!timer_) return;
    timer_->Start();
    // Listeners run after the timer has started, so they see its new state.
    onStart.Invoke();
    UpdateUI();
}

float UITimer::RemainingTime() const {
    if (!timer_) return 0.0f;
    // 10,000,000 ticks make one second: 30,000,000 ticks left give 3.
    return static_cast<float>(timer_->RemainingTime() / 10'000'000);
}

// Compares ticks, because whole seconds can read 0 before the end is reached. No timer counts as
// finished.
bool UITimer::IsFinished() const { return !timer_ || ::Timer::NowTicks() >= timer_->EndTime; }

void UITimer::UpdateUI() {
    if (!timer_) return;
    const TimerConfig* config = timer_->Config();
    const float remaining = RemainingTime();
    const float rest = std::max(0.0f, remaining);
    const float d = config ? static_cast<float>(config->duration) : 0.0f;
    const bool expandable = config && config->expandable;
    const float cap = expandable ? static_cast<float>(config->maxDuration) : d;
    const bool finished = IsFinished();
    if (timeText) {
        timeText->SetText(Helper::ToHourFormat(std::round(remaining)) + "s");
        timeText->gameObject()->SetActive(!finished);
    }
    if (finishedText) finishedText->gameObject()->SetActive(finished);
    // An expandable timer can be started while it runs if a further full duration stays below the
    // cap: with 60 and a cap of 180, 100 left allows it (160) and 120 left does not (180).
    if (startButton) startButton->SetInteractable(IsActive && (expandable ? rest + d < cap : finished));
    if (progressBar) {
        progressBar->SetPercent(0.0f);
        // With a duration and cap of 60 and 15 left, the bar shows 0.25 when inverse and 0.75
        // otherwise.
        if (cap > 0.0f) progressBar->SetPercent((inverse ? rest : d - rest) / cap);
    }
    if (bufferProgressBar && d < cap) bufferProgressBar->SetPercent((rest + d) / cap);
}

void UITimer::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("timerId", timerId);
    f("finishedText", finishedText);
    f("timeText", timeText);
    f("startButton", startButton);
    f("progressBar", progressBar);
    f("bufferProgressBar", bufferProgressBar);
    f("inverse", inverse);
    f("onStart", onStart);
    f("IsActive", IsActive);
}
