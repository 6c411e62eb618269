#pragma once
#include "game/boot/LoadingStep.h"

// Starts the analytics services.
class InitTracking : public LoadingStep {
public:
    void DoLoad(std::function<void()> onDone) override;
};
