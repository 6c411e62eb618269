#pragma once
#include "framework/audio/UISwitchToggle.h"

// Shows and changes the sound-effect switch.
class UISoundToggle : public UISwitchToggle {
protected:
    bool IsOn() const override;
    void SetOn(bool isOn) override;
};
