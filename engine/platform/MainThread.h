#pragma once
#include <functional>
#include <memory>

#include "engine/core/Action.h"
#include "engine/core/PlayerLoop.h"

namespace eng {

// Hands work from other threads to the main thread. Posted work and the per-frame
// hooks run from Pump(), which the "main-thread" backend calls once per frame
// (after Update); tests call Pump() themselves.
class MainThread {
public:
    // Thread-safe.
    static void Post(std::function<void()> fn);
    // Runs the work posted so far, in order (main thread only). Work posted while
    // draining waits for the next call.
    static void Drain();
    // Drain, then the per-frame hooks.
    static void Pump();
    // Per-frame hooks of services that poll (uploads, inboxes).
    static inline Action<> frame;
    static bool IsMainThread();
    // Drops queued work and hooks (tests, shutdown).
    static void Reset();
    // Drains the queue once a frame.
    static std::unique_ptr<Subsystem> CreateBackend();
    static size_t pending();
};

}  // namespace eng
