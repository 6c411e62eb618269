/*
 * Guards the queued actions with one mutex and runs none of them itself, so the caller invokes
 * them unlocked.
 */
#include "framework/ads/AdsMainThreadQueue.h"

void AdsMainThreadQueue::Enqueue(std::function<void()> action) {
    std::lock_guard lock(m_);
    items_.push_back(std::move(action));
}

bool AdsMainThreadQueue::TryDequeue(std::function<void()>& action) {
    std::lock_guard lock(m_);
    if (items_.empty()) return false;
    action = std::move(items_.front());
    items_.pop_front();
    return true;
}

size_t AdsMainThreadQueue::Count() const {
    std::lock_guard lock(m_);
    return items_.size();
}

void AdsMainThreadQueue::Clear() {
    // Declared before the lock, so the dropped actions are destroyed after the mutex is released.
    std::deque<std::function<void()>> dropped;
    std::lock_guard lock(m_);
    dropped.swap(items_);
}
