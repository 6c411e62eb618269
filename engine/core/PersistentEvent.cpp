/*
 * Runs the calls wired in content by looking up each method name in the target's MethodTable, then
 * the listeners added from code.
 */
#include "engine/core/PersistentEvent.h"

#include <any>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/MethodTable.h"

namespace eng {

namespace {
std::any ToArg(const Json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    // Null, arrays and objects become an empty any, which ArgCast rejects.
    return {};
}
}  // namespace

int PersistentEvent::AddListener(Listener fn) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void PersistentEvent::RemoveListener(int id) {
    // Ids are not reused, so removing one twice does nothing.
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void PersistentEvent::RemoveAllListeners() { listeners_.clear(); }

void PersistentEvent::Invoke() {
    // A copy is walked, since a called method may change calls_.
    for (const PersistentCall& call : std::vector<PersistentCall>(calls_)) {
        Component* c = call.target.get();
        if (!c) continue;
        const MethodTable::Invoker* fn = c->Methods().Find(call.method);
        if (!fn) {
            Debug::LogError("'" + c->name() + "' has no method '" + call.method + "' to call");
            continue;
        }
        MethodArgs args;
        if (call.args.is_array())
            for (const Json& a : call.args) args.push_back(ToArg(a));
        (*fn)(*c, args);
    }
    // Listeners can add or remove others while running; such changes take effect from the next
    // Invoke.
    auto snapshot = listeners_;
    for (auto& [id, fn] : snapshot)
        if (fn) fn();
}

}  // namespace eng
