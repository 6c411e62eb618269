#pragma once
#include "framework/audio/UISwitchToggle.h"

// Shows and changes the music switch.
class UIMusicToggle : public UISwitchToggle {
protected:
    bool IsOn() const override;
    void SetOn(bool isOn) override;
};
