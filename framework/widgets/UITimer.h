#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/widgets/UIProgressBar.h"

class Timer;

// A timer's countdown, its start button and its bars; refreshed by the TickTimer beside it.
class UITimer : public eng::Behaviour {
public:
    int timerId = -1;
    eng::Ref<eng::Text> finishedText;
    eng::Ref<eng::Text> timeText;
    eng::Ref<eng::Button> startButton;
    eng::Ref<UIProgressBar> progressBar;
    eng::Ref<UIProgressBar> bufferProgressBar;
    bool inverse = false;
    eng::PersistentEvent onStart;
    bool IsActive = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(eng::Fields& f) override;

    void StartTimer();
    void UpdateUI();
    void OnTick();
    bool IsFinished() const;
    // Whole seconds to the end; negative when overdue.
    float RemainingTime() const;
    ::Timer* Timer() const { return timer_; }

private:
    ::Timer* timer_ = nullptr;
};
