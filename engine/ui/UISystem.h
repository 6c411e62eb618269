#pragma once
#include <memory>

#include "engine/core/PlayerLoop.h"

namespace eng {

class UiDrawList;

// The UI's place in the frame: after input it fits the canvases to the screen, lays out and
// rebuilds those that changed and runs the event system; at draw time it fills the UI draw list
// (canvases by sortingOrder, each from its cached geometry). The Application creates it as the
// "ui" backend; any canvas that becomes active adds it to the frame loop if it is missing.
class UISystem {
public:
    static UISystem& Get();
    // Puts the UI into the frame loop when no UI backend runs there.
    void EnsureInLoop();
    static std::unique_ptr<Subsystem> CreateBackend();

    // The per-frame work after input (the PollEvents phase, Order -500).
    void Tick();
    // Appends every canvas to a draw list.
    static void BuildDrawList(UiDrawList& list);

    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

private:
    class Driver;
    UISystem();
    Driver* driver_ = nullptr;
    std::unique_ptr<Driver> autoDriver_;
};

}  // namespace eng
