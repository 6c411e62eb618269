/*
 * Binds the toggle to MusicController's music switch, showing off without a controller.
 */
#include "framework/audio/UIMusicToggle.h"

#include "framework/audio/MusicController.h"

bool UIMusicToggle::IsOn() const {
    MusicController* m = MusicController::Ins();
    return m && m->IsMusicOn();
}

void UIMusicToggle::SetOn(bool isOn) {
    MusicController::Ins()->SetMusicOn(isOn);
}
