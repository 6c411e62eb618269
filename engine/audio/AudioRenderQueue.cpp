/*
 * Runs posted jobs in order on one lazily started thread, or one per Pump call when there is no
 * thread. The public functions forward to a single Worker, whose mutex guards the queue, the count
 * of unfinished jobs and the stop flag. Jobs run with the mutex released, so posting and counting
 * do not wait for a long render. Stop empties the queue, joins the thread and only then tells the
 * owners of dropped jobs.
 */
#include "engine/audio/AudioRenderQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace eng {

namespace {

// A queued job ends in one of two ways: run when it is taken from the queue, or dropped, if set,
// when Stop clears it.
struct Job {
    std::function<void()> run;
    std::function<void()> dropped;
};

class Worker {
public:
    // Destroying a std::thread that is still joinable ends the program, so the thread is joined
    // first.
    ~Worker() { Stop(); }

    void Stop() {
        std::deque<Job> dropped;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            // Takes off only the waiting jobs; the running one is still counted until Run finishes
            // it. With one running and three waiting, 4 becomes 1 here and 0 after the job.
            pending_ -= jobs_.size();
            dropped.swap(jobs_);  // what is not made yet is not needed any more
        }
        ready_.notify_all();
        // Joins without the mutex, which Run must take again after its job before it can see
        // stop_.
        if (thread_.joinable()) thread_.join();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Cleared only after the join, or the old thread could miss the request. A thread
            // started by a later Post then does not quit at once.
            stop_ = false;
        }
        // Outside the lock: a dropped job's owner may post it again.
        for (Job& job : dropped) {
            if (job.dropped) job.dropped();
        }
    }

    void Post(std::function<void()> run, std::function<void()> dropped) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(Job{std::move(run), std::move(dropped)});
            ++pending_;
#ifndef __EMSCRIPTEN__
            // Starts the thread on the first job, and again after Stop has joined it. The new
            // thread blocks on the mutex until this block ends.
            if (!thread_.joinable() && !noThreads_) {
                try {
                    thread_ = std::thread([this] { Run(); });
                } catch (const std::system_error&) {
                    // Remembered for good, so later posts do not try again and Pump runs the jobs.
                    noThreads_ = true;
                }
            }
#endif
        }
        ready_.notify_one();
    }

    void Pump() {
        Job job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Does nothing while a worker thread exists, so the caller can pump each frame without
            // knowing which mode is in use.
            if (thread_.joinable() || jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job.run();
        std::lock_guard<std::mutex> lock(mutex_);
        --pending_;
    }

    size_t Pending() {
        std::lock_guard<std::mutex> lock(mutex_);
        return pending_;
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            ready_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            // Checked before the queue, so a stop wins over jobs that are waiting.
            if (stop_) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job.run();
            lock.lock();
            --pending_;
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Job> jobs_;
    // Waiting jobs plus the one running, which is why jobs_.size() would not do.
    size_t pending_ = 0;
    std::thread thread_;
    bool stop_ = false;
    bool noThreads_ = false;
};

Worker& TheWorker() {
    static Worker w;
    return w;
}

}  // namespace

void AudioRenderQueue::Post(std::function<void()> job, std::function<void()> dropped) {
    TheWorker().Post(std::move(job), std::move(dropped));
}
void AudioRenderQueue::Pump() { TheWorker().Pump(); }
size_t AudioRenderQueue::Pending() { return TheWorker().Pending(); }
void AudioRenderQueue::Stop() { TheWorker().Stop(); }

}  // namespace eng
