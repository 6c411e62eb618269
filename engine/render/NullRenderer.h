#pragma once
#include "engine/core/PlayerLoop.h"

namespace eng {

// Headless runs: no window and no GL, but the UI is still laid out every frame so hit
// tests and layout behave as they do on screen.
class NullRenderer : public Subsystem {
public:
    void Render() override;
    int Order() const override { return -1000; }
    int framesBuilt() const { return frames_; }

private:
    int frames_ = 0;
};

}  // namespace eng
