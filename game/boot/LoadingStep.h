#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

// One step of the boot sequence. It must call onDone exactly once when it has finished.
class LoadingStep : public eng::Behaviour {
public:
    virtual void DoLoad(std::function<void()> onDone) = 0;
};
