#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/MainThread.h"

namespace eng {

// One inner error of a failed SDK task. `sdkError` marks errors of the online-services
// SDK itself, which carry the name of their error code.
struct TaskError {
    std::string message;
    bool sdkError = false;
    std::string errorName;
};

struct NoResult {};

// An asynchronous SDK result, completed from any thread. Continuations registered
// with ContinueWithOnMainThread run from the main-thread queue, never inside the
// call that completes the task.
template <class T = NoResult>
class SdkTask {
public:
    enum class Status { Running, Completed, Canceled, Faulted };

    SdkTask() : s_(std::make_shared<State>()) {}

    bool IsCompleted() const { return status() != Status::Running; }  // ended in any way
    bool IsCompletedSuccessfully() const { return status() == Status::Completed; }
    bool IsCanceled() const { return status() == Status::Canceled; }
    bool IsFaulted() const { return status() == Status::Faulted; }
    Status status() const {
        std::lock_guard lock(s_->mutex);
        return s_->status;
    }
    T Result() const {
        std::lock_guard lock(s_->mutex);
        return s_->result;
    }
    std::vector<TaskError> Errors() const {
        std::lock_guard lock(s_->mutex);
        return s_->errors;
    }

    void ContinueWithOnMainThread(std::function<void(SdkTask<T>)> fn) const {
        if (!fn) return;
        std::unique_lock lock(s_->mutex);
        if (s_->status == Status::Running) {
            s_->continuations.push_back(std::move(fn));
            return;
        }
        lock.unlock();
        SdkTask<T> self = *this;
        MainThread::Post([fn = std::move(fn), self] { fn(self); });
    }

    // Completion side.
    void SetResult(T value = T{}) { Finish(Status::Completed, std::move(value), {}); }
    void SetCanceled() { Finish(Status::Canceled, T{}, {}); }
    void SetException(std::vector<TaskError> errors) { Finish(Status::Faulted, T{}, std::move(errors)); }

    static SdkTask FromResult(T value = T{}) {
        SdkTask t;
        t.SetResult(std::move(value));
        return t;
    }
    static SdkTask FromError(TaskError e) {
        SdkTask t;
        t.SetException({std::move(e)});
        return t;
    }

private:
    struct State {
        std::mutex mutex;
        Status status = Status::Running;
        T result{};
        std::vector<TaskError> errors;
        std::vector<std::function<void(SdkTask<T>)>> continuations;
    };

    void Finish(Status st, T value, std::vector<TaskError> errors) {
        std::vector<std::function<void(SdkTask<T>)>> run;
        {
            std::lock_guard lock(s_->mutex);
            if (s_->status != Status::Running) return;  // first completion wins
            s_->status = st;
            s_->result = std::move(value);
            s_->errors = std::move(errors);
            run.swap(s_->continuations);
        }
        SdkTask<T> self = *this;
        for (auto& fn : run) MainThread::Post([fn = std::move(fn), self] { fn(self); });
    }

    std::shared_ptr<State> s_;
};

}  // namespace eng
