#pragma once
#include "game/boot/LoadingStep.h"

// Loads the game configuration and the player's currency record.
class InitSaveData : public LoadingStep {
public:
    void DoLoad(std::function<void()> onDone) override;
};
