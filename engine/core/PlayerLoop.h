#pragma once
#include <functional>
#include <vector>

namespace eng {

class Component;

// Engine services that plug into the frame: window and input, physics, tweens,
// rendering, audio. The core calls them at fixed points of every frame.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Events and input, before anything else.
    virtual void PollEvents() {}
    // One fixed step, before FixedUpdate of the components.
    virtual void FixedStep(float /*dt*/) {}
    // After Update and the routines (tweens live here).
    virtual void PostUpdate() {}
    // After LateUpdate: draw the frame.
    virtual void Render() {}
    // After the end-of-frame routines and the destroys.
    virtual void EndFrame() {}
    // Before everything goes away.
    virtual void Shutdown() {}
    // Lower runs first within each phase.
    virtual int Order() const { return 0; }
};

enum class Phase { Fixed = 0, Update = 1, Late = 2 };

// Drives one frame: input → fixed steps (physics, FixedUpdate) → Update → routines →
// tweens → LateUpdate → render → end-of-frame routines → destroys → scene loads.
class PlayerLoop {
public:
    // Advances one frame by `unscaledDt` seconds of real (or forced) time.
    static void RunFrame(float unscaledDt);

    static void AddSubsystem(Subsystem* s);
    static void RemoveSubsystem(Subsystem* s);
    static const std::vector<Subsystem*>& Subsystems();

    // Runs Start on every component that is waiting for it.
    static void FlushStarts();
    // Number of fixed steps taken by the last frame.
    static int lastFixedSteps();

    // Component bookkeeping (called by Component).
    static void Register(Component* c);
    static void Unregister(Component* c);
    static void QueueStart(Component* c);
    static void DropFromPhase(Component* c, Phase p);

    // Calls fn on every enabled component of every loaded scene (pause, quit, focus).
    static void ForEachEnabled(const std::function<void(Component*)>& fn);

    // Clears every list: a clean slate for tests and for shutdown.
    static void Reset();
};

}  // namespace eng
