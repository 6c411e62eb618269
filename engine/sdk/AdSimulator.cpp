/*
 * Runs delayed tasks against a simulated clock that moves forward only in Advance, called once per
 * frame from the player loop. Tasks wait in a main list and a worker list and run by due time,
 * then by posting order; worker tasks go to a thread started on demand, or to Advance when
 * threading is off. One mutex guards the clock and both lists, while the presenter, random streams
 * and banner ids belong to the main thread. Load and show outcomes are drawn from seeded streams,
 * one for each network and kind.
 */
#include "engine/sdk/AdSimulator.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdSimulatorHeadless.h"

namespace eng {

namespace {

struct Task {
    double due;
    uint64_t seq;
    std::function<void()> fn;
};

// The browser build runs without threads.
#ifdef __EMSCRIPTEN__
constexpr bool kWorkerByDefault = false;
#else
constexpr bool kWorkerByDefault = true;
#endif

// The sequence number breaks ties, so tasks due at the same moment run in the order they were
// posted.
bool Earlier(const Task& a, const Task& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; }

// An exception that escaped the worker's thread function would terminate the program, so standard
// exceptions are logged here and the next task still runs.
void RunGuarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Ad service task failed: ") + e.what());
    }
}

// Feeds the clock unscaled time, so ad delays keep passing when the game's time is slowed or
// paused.
class FrameHook : public Subsystem {
public:
    void PostUpdate() override { AdSimulator::Advance(Time::unscaledDeltaTime); }
    int Order() const override { return 50; }
};

struct AdSimulatorState {
    std::mutex m;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<Task> mainTasks;
    std::vector<Task> workerTasks;
    double now = 0.0;
    uint64_t seq = 0;
    bool stop = false;
    // True while the worker runs a task it has already taken off the list, so an empty list alone
    // does not mean idle.
    bool busy = false;
    bool threaded = kWorkerByDefault;
    std::thread worker;
    std::thread::id workerId;

    // Main-thread only.
    std::unique_ptr<AdSimulatorPresenter> presenter = std::make_unique<AdSimulatorHeadless>();
    std::map<int, std::mt19937> streams;
    int bannerIds = 0;
    bool hooked = false;
    FrameHook hook;

    // Call with m held: it reads the task list and the clock.
    bool DueWorker() const {
        for (const Task& t : workerTasks)
            if (t.due <= now) return true;
        return false;
    }

    void WorkerLoop() {
        std::unique_lock lock(m);
        while (true) {
            // A task can become due through a new post or through the clock moving, so both Post
            // and Advance must notify.
            wake.wait(lock, [this] { return stop || DueWorker(); });
            if (stop) break;
            auto it = std::min_element(workerTasks.begin(), workerTasks.end(), Earlier);
            Task t = std::move(*it);
            workerTasks.erase(it);
            busy = true;
            // The task runs unlocked because it may call Post or Now, which take the same
            // non-recursive mutex.
            lock.unlock();
            RunGuarded(t.fn);
            t.fn = nullptr;  // release what the task held before reporting idle
            lock.lock();
            busy = false;
            idle.notify_all();
        }
    }

    // Lets a running task finish and leaves waiting ones in the list. The lock is released before
    // the join, since the worker needs it to leave its loop. Never call this from the worker
    // itself, which cannot join its own thread.
    void StopWorker() {
        {
            std::lock_guard lock(m);
            stop = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
        std::lock_guard lock(m);
        // Cleared so that a later Post can start a new worker.
        stop = false;
    }

    ~AdSimulatorState() { StopWorker(); }
};

AdSimulatorState& AdSimulatorShared() {
    static AdSimulatorState s;
    return s;
}

void Hook() {
    AdSimulatorState& s = AdSimulatorShared();
    if (s.hooked) return;
    // Stays set across Reset, which keeps the hook from being added to the player loop twice.
    s.hooked = true;
    PlayerLoop::AddSubsystem(&s.hook);
}

std::mt19937& Stream(AdSimNetwork network, AdSimKind kind) {
    AdSimulatorState& s = AdSimulatorShared();
    // Each pair gets its own key as long as kinds stay within 0 to 7: network 2 and kind 3 give
    // 19.
    const int key = static_cast<int>(network) * 8 + static_cast<int>(kind);
    auto it = s.streams.find(key);
    if (it == s.streams.end()) {
        // The seed is read at the first draw only; a changed one takes effect after Reset has
        // cleared the streams.
        const uint32_t seed = AdSimulatorSettings::Current().Behaviour(network, kind).seed;
        it = s.streams.emplace(key, std::mt19937(seed)).first;
    }
    return it->second;
}

double Uniform(std::mt19937& g) { return std::uniform_real_distribution<double>(0.0, 1.0)(g); }

}  // namespace

double AdSimulator::Now() {
    AdSimulatorState& s = AdSimulatorShared();
    std::lock_guard lock(s.m);
    return s.now;
}

void AdSimulator::Post(AdSimThread thread, double delay, std::function<void()> fn) {
    AdSimulatorState& s = AdSimulatorShared();
    Hook();
    {
        std::lock_guard lock(s.m);
        // A negative delay counts as zero. At time 2.0 a delay of 0.5 makes the task due at 2.5.
        Task t{s.now + std::max(0.0, delay), ++s.seq, std::move(fn)};
        if (thread == AdSimThread::Main) {
            s.mainTasks.push_back(std::move(t));
        } else {
            s.workerTasks.push_back(std::move(t));
            if (s.threaded && !s.worker.joinable()) {
                s.worker = std::thread([&s] { s.WorkerLoop(); });
                s.workerId = s.worker.get_id();
            }
        }
    }
    s.wake.notify_all();
}

void AdSimulator::WaitForWorker() {
    AdSimulatorState& s = AdSimulatorShared();
    std::unique_lock lock(s.m);
    if (!s.worker.joinable()) return;
    // Waits for due tasks only, not for those still in the future. A worker task must not call
    // this, as busy stays true until that task returns.
    s.idle.wait(lock, [&s] { return !s.busy && !s.DueWorker(); });
}

void AdSimulator::SetWorkerThread(bool on) {
    AdSimulatorState& s = AdSimulatorShared();
    // Tasks the stopped worker leaves behind are run by Advance from then on.
    if (!on) s.StopWorker();
    std::lock_guard lock(s.m);
    s.threaded = on;
}

bool AdSimulator::workerThread() {
    AdSimulatorState& s = AdSimulatorShared();
    std::lock_guard lock(s.m);
    return s.threaded;
}

bool AdSimulator::IsWorkerThread() {
    AdSimulatorState& s = AdSimulatorShared();
    std::lock_guard lock(s.m);
    return s.worker.joinable() && std::this_thread::get_id() == s.workerId;
}

size_t AdSimulator::PendingTasks() {
    AdSimulatorState& s = AdSimulatorShared();
    std::lock_guard lock(s.m);
    return s.mainTasks.size() + s.workerTasks.size() + (s.busy ? 1 : 0);
}

void AdSimulator::Advance(float unscaledDt) {
    AdSimulatorState& s = AdSimulatorShared();
    {
        std::lock_guard lock(s.m);
        s.now += std::max(0.0f, unscaledDt);
    }
    s.wake.notify_all();
    // Main-thread events that are due, in order; a task may post more for now. Without the
    // worker its tasks take their turn here.
    for (int guard = 0; guard < 10000; ++guard) {
        Task t;
        {
            std::lock_guard lock(s.m);
            std::vector<Task>* from = &s.mainTasks;
            auto it = std::min_element(s.mainTasks.begin(), s.mainTasks.end(), Earlier);
            if (!s.threaded) {
                auto w = std::min_element(s.workerTasks.begin(), s.workerTasks.end(), Earlier);
                // Both lists share one sequence counter, so their earliest tasks can be compared
                // directly.
                if (w != s.workerTasks.end() && (it == s.mainTasks.end() || Earlier(*w, *it))) {
                    from = &s.workerTasks;
                    it = w;
                }
            }
            // If the earliest task is not due yet, no later one is either.
            if (it == from->end() || it->due > s.now) break;
            t = std::move(*it);
            from->erase(it);
        }
        RunGuarded(t.fn);
    }
    // Ticks after the due tasks, so an ad that one of them presents already receives this frame's
    // time.
    s.presenter->Tick(unscaledDt);
}

AdSimLoad AdSimulator::DrawLoad(AdSimNetwork network, AdSimKind kind) {
    const AdSimBehaviour& b = AdSimulatorSettings::Current().Behaviour(network, kind);
    std::mt19937& g = Stream(network, kind);
    AdSimLoad out;
    // Picks a point between the two bounds: 0.5 to 1.5 with a draw of 0.2 gives 0.7.
    out.latency = b.latencyMin + (b.latencyMax - b.latencyMin) * Uniform(g);
    const double failDraw = Uniform(g);
    // Drawn even when the load fails, so each load takes the same three draws and a changed rate
    // does not shift later results.
    const double fillDraw = Uniform(g);
    if (failDraw < b.loadFailureRate) {
        out.errorCode = kNetworkError;
        out.message = "Network error";
    } else if (fillDraw >= b.fillRate) {
        out.errorCode = kNoFill;
        out.message = "No fill";
    } else {
        out.filled = true;
    }
    return out;
}

bool AdSimulator::DrawShowFailure(AdSimNetwork network, AdSimKind kind) {
    const AdSimBehaviour& b = AdSimulatorSettings::Current().Behaviour(network, kind);
    return Uniform(Stream(network, kind)) < b.showFailureRate;
}

uint32_t AdSimulator::DrawIndex(AdSimNetwork network, AdSimKind kind, uint32_t n) {
    // Without this check n - 1 would wrap round to the largest uint32_t.
    if (n == 0) return 0;
    return std::uniform_int_distribution<uint32_t>(0, n - 1)(Stream(network, kind));
}

// The reference is good until SetPresenter or Reset replaces the presenter.
AdSimulatorPresenter& AdSimulator::Presenter() {
    Hook();
    return *AdSimulatorShared().presenter;
}

AdSimulatorHeadless* AdSimulator::Headless() {
    Hook();
    return dynamic_cast<AdSimulatorHeadless*>(AdSimulatorShared().presenter.get());
}

void AdSimulator::SetPresenter(std::unique_ptr<AdSimulatorPresenter> presenter) {
    Hook();
    AdSimulatorShared().presenter = presenter ? std::move(presenter) : std::make_unique<AdSimulatorHeadless>();
}

int AdSimulator::NextBannerId() { return ++AdSimulatorShared().bannerIds; }

void AdSimulator::Reset() {
    AdSimulatorState& s = AdSimulatorShared();
    // The worker stops first, so none of its tasks runs while the state is being cleared.
    s.StopWorker();
    std::vector<Task> dropped;
    {
        std::lock_guard lock(s.m);
        dropped.swap(s.mainTasks);
        for (auto& t : s.workerTasks) dropped.push_back(std::move(t));
        s.workerTasks.clear();
        s.now = 0.0;
        s.seq = 0;
        s.threaded = kWorkerByDefault;
    }
    // Destroyed outside the lock, because releasing what a task captured may run code that calls
    // back into the simulator.
    dropped.clear();
    s.presenter = std::make_unique<AdSimulatorHeadless>();
    s.streams.clear();
    s.bannerIds = 0;
}

}  // namespace eng
