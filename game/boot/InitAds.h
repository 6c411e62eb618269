#pragma once
#include "game/boot/LoadingStep.h"

// Starts the ad networks.
class InitAds : public LoadingStep {
public:
    void DoLoad(std::function<void()> onDone) override;
};
