#pragma once
#include <mutex>

#include "engine/core/Action.h"

namespace eng {

// An AdMob SDK event: subscribed on the main thread, raised on the SDK's worker
// thread. Handlers run outside the lock on a copy of the subscriber list.
template <class... Args>
class AdMobEvent {
public:
    using Fn = typename Action<Args...>::Fn;

    uint64_t operator+=(Fn fn) {
        std::lock_guard lock(m_);
        return action_ += std::move(fn);
    }
    void operator-=(uint64_t id) {
        std::lock_guard lock(m_);
        action_ -= id;
    }
    void Clear() {
        std::lock_guard lock(m_);
        action_.Clear();
    }
    bool empty() const {
        std::lock_guard lock(m_);
        return action_.empty();
    }
    void Invoke(Args... args) const {
        Action<Args...> copy;
        {
            std::lock_guard lock(m_);
            copy = action_;
        }
        copy.Invoke(args...);
    }

private:
    mutable std::mutex m_;
    Action<Args...> action_;
};

}  // namespace eng
