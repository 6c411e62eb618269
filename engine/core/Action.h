#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

// Multicast notice. Listeners add themselves with += (keep the returned id) or
// Add(key, fn), and remove themselves with -= id or Remove(key). Invoking calls
// every listener present when the call started that is still subscribed.
template <class... Args>
class Action {
public:
    using Fn = std::function<void(Args...)>;

    uint64_t operator+=(Fn fn) { return Add(nullptr, std::move(fn)); }
    void operator-=(uint64_t id) {
        std::erase_if(slots_, [id](const Slot& s) { return s.id == id; });
    }

    uint64_t Add(const void* key, Fn fn) {
        const uint64_t id = ++lastId_;
        slots_.push_back({id, key, std::move(fn)});
        return id;
    }
    void Remove(const void* key) {
        std::erase_if(slots_, [key](const Slot& s) { return key && s.key == key; });
    }

    void Invoke(Args... args) const {
        if (slots_.empty()) return;
        std::vector<uint64_t> ids;
        ids.reserve(slots_.size());
        for (const auto& s : slots_) ids.push_back(s.id);
        for (uint64_t id : ids) {
            auto it = std::find_if(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.id == id; });
            if (it == slots_.end()) continue;
            Fn fn = it->fn;  // a listener may unsubscribe itself while running
            fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool empty() const { return slots_.empty(); }
    size_t size() const { return slots_.size(); }
    void Clear() { slots_.clear(); }

private:
    struct Slot {
        uint64_t id;
        const void* key;
        Fn fn;
    };
    std::vector<Slot> slots_;
    uint64_t lastId_ = 0;
};

}  // namespace eng
