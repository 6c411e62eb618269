#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Coro.h"

namespace eng {

class Behaviour;

// A routine: a C++20 coroutine run by a behaviour, resumed by the frame loop.
//   eng::Routine Blink() { while (true) { Toggle(); co_await eng::WaitForSeconds{0.5f}; } }
//   StartCoroutine(Blink());
// Awaiting another Routine runs it to its end before going on.
class Routine {
public:
    enum class Wait { None, NextFrame, Seconds, Realtime, Until, EndOfFrame };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0.0;
        int64_t frame = 0;
        std::function<bool()> pred;
        uint64_t entry = 0;
        bool done = false;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() {
            error = std::current_exception();
            done = true;
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // co_await on a routine: runs it as a nested step of the awaiting routine.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    Handle h_{};
};

// Handle of a started routine, used to stop it. Empty when it is 0.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

// Waits in scaled game time; a wait of 0 lasts until the next frame, and nothing
// advances while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Checks once per frame, from the next frame on; resumes in the first frame it holds.
struct WaitUntil {
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Waits for a background operation (a scene load) to finish.
struct WaitForOperation {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept { return !op || op->isDone; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Runs the routines of every behaviour.
class RoutineScheduler {
public:
    static RoutineId Start(Behaviour* host, Routine r);
    static void Stop(RoutineId id);
    static void StopAll(const Behaviour* host);
    static bool IsRunning(RoutineId id);
    // Resumes every routine whose wait is over (after Update).
    static void ResumeFrame();
    // Resumes routines waiting for the end of the frame.
    static void ResumeEndOfFrame();
    static size_t Count();
    static void Reset();

    // Nested routines (used by Routine::Awaiter).
    static bool PushChild(uint64_t entry, Routine::Handle child);
};

}  // namespace eng
