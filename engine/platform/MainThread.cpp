/*
 * Keeps a mutex-guarded queue that any thread can add to, and empties it from the frame loop's
 * update and shutdown through the backend.
 */
#include "engine/platform/MainThread.h"

#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/PlayerLoop.h"
#include "engine/platform/Application.h"

namespace eng {

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> work;
};
Queue& Q() {
    static Queue q;
    return q;
}
// Taken while the program's statics are set up, so this has to happen on the main thread.
const std::thread::id g_mainThread = std::this_thread::get_id();

class MainThreadBackend final : public Subsystem {
public:
    void PostUpdate() override { MainThread::Pump(); }
    void Shutdown() override { MainThread::Drain(); }
    int Order() const override { return -100; }
};

}  // namespace

std::unique_ptr<Subsystem> MainThread::CreateBackend() { return std::make_unique<MainThreadBackend>(); }

void MainThread::Post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(Q().mutex);
    Q().work.push_back(std::move(fn));
}

void MainThread::Drain() {
    // The batch is swapped out under the lock and run without it: a function that calls Post would
    // otherwise lock the same mutex twice.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(Q().mutex);
        batch.swap(Q().work);
    }
    for (auto& fn : batch) fn();
}

void MainThread::Pump() {
    Drain();
    frame.Invoke();
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == g_mainThread; }

void MainThread::Reset() {
    {
        std::lock_guard lock(Q().mutex);
        Q().work.clear();
    }
    frame.Clear();
}

size_t MainThread::pending() {
    std::lock_guard lock(Q().mutex);
    return Q().work.size();
}

}  // namespace eng
