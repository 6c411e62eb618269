#pragma once
#include <functional>

namespace eng {

// Where clips make their samples (synthesis, cache reads): one worker thread, first come first
// served, so the frame never waits for sound and the synthesiser's own threads are not
// multiplied by the number of clips. Without threads (the browser build, or when none can be
// started) jobs run one per frame from Pump().
class AudioRenderQueue {
public:
    // `dropped` runs instead of `job` when Stop() drops it before it started (on Stop's thread).
    static void Post(std::function<void()> job, std::function<void()> dropped = {});
    // Once per frame (the audio system's update): runs one job where there is no worker.
    static void Pump();
    // Jobs posted and not yet finished.
    static size_t Pending();
    // At shutdown: drops the jobs that wait (telling their owners) and waits for the one running
    // (a later Post starts the worker again).
    static void Stop();
};

}  // namespace eng
