#pragma once
#include "framework/audio/UISwitchToggle.h"

// Shows and changes the haptics switch.
class UIHapticToggle : public UISwitchToggle {
protected:
    bool IsOn() const override;
    void SetOn(bool isOn) override;
};
