#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/sdk/AdSimulatorPresenter.h"
#include "engine/sdk/AdSimulatorSettings.h"

namespace eng {

class AdSimulatorHeadless;

enum class AdSimThread { Main, Worker };

// The answer a simulated ad service gives to one load request.
struct AdSimLoad {
    bool filled = false;
    int errorCode = 0;  // 0 when filled
    std::string message;
    double latency = 0.0;
};

// The simulated ad services behind the SDK stand-ins: their clock (unscaled frame
// time, so a frozen game still plays its ads), their events on the main thread or on
// a real worker thread, the seeded draws of fill, latency and failures, and the
// presenter that puts the ads on screen.
class AdSimulator {
public:
    // Seconds of unscaled frame time since the last Reset.
    static double Now();
    // Runs `fn` once `delay` seconds have passed: on the main thread (after Update)
    // or on the worker thread.
    static void Post(AdSimThread thread, double delay, std::function<void()> fn);
    // Blocks until the worker has run every task that is due now.
    static void WaitForWorker();
    // With the worker thread off (the browser has none) its tasks run on the main thread,
    // in the frame they fall due, in order with the main-thread ones.
    static void SetWorkerThread(bool on);
    static bool workerThread();
    static bool IsWorkerThread();
    static size_t PendingTasks();

    static AdSimLoad DrawLoad(AdSimNetwork network, AdSimKind kind);
    static bool DrawShowFailure(AdSimNetwork network, AdSimKind kind);
    // A number in [0, n) from the stream of one network and kind.
    static uint32_t DrawIndex(AdSimNetwork network, AdSimKind kind, uint32_t n);

    static AdSimulatorPresenter& Presenter();
    // The headless presenter, or null when another presenter is in use.
    static AdSimulatorHeadless* Headless();
    static void SetPresenter(std::unique_ptr<AdSimulatorPresenter> presenter);
    static int NextBannerId();

    // Called every frame by the simulator's frame hook.
    static void Advance(float unscaledDt);

    // Stops the worker, drops every task, restarts the clock and the draws and puts the
    // headless presenter back (tests, shutdown).
    static void Reset();

    // Error codes of failed loads.
    static constexpr int kNoFill = 204;
    static constexpr int kNetworkError = 2;
};

}  // namespace eng
