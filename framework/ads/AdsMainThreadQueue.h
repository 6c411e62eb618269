#pragma once
#include <deque>
#include <functional>
#include <mutex>

// First-in first-out actions handed from SDK threads to the main thread.
class AdsMainThreadQueue {
public:
    void Enqueue(std::function<void()> action);
    // Takes the oldest action; false when the queue is empty.
    bool TryDequeue(std::function<void()>& action);
    size_t Count() const;
    void Clear();

private:
    mutable std::mutex m_;
    std::deque<std::function<void()>> items_;
};
