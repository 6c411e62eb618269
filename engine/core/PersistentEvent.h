#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace eng {

class Component;

// One call wired in content: a component, the name of one of its methods, and arguments.
struct PersistentCall {
    Ref<Component> target;
    std::string method;
    Json args = Json::array();

    void Reflect(Fields& f) {
        f("target", target);
        f("method", method);
        f("args", args);
    }
};

// An event that content can wire ("onClick": {"calls": [{"target": {"ref": "..#MainMenu"},
// "method": "OnClickPlay"}]}) and code can listen to. Wired calls run first, then listeners.
class PersistentEvent {
public:
    using Listener = std::function<void()>;

    int AddListener(Listener fn);
    void RemoveListener(int id);
    void RemoveAllListeners();
    void Invoke();

    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    std::vector<PersistentCall>& calls() { return calls_; }

    void Reflect(Fields& f) { f("calls", calls_); }

private:
    std::vector<PersistentCall> calls_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace eng
