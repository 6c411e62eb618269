/*
 * Binds the toggle to MusicController's sound switch, showing off without a controller.
 */
#include "framework/audio/UISoundToggle.h"

#include "framework/audio/MusicController.h"

bool UISoundToggle::IsOn() const {
    MusicController* m = MusicController::Ins();
    return m && m->IsSfxOn();
}

void UISoundToggle::SetOn(bool isOn) {
    MusicController::Ins()->SetSfxOn(isOn);
}
