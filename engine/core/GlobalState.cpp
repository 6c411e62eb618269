#include "engine/core/GlobalState.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Clock.h"
#include "engine/core/ContentErrors.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
    int order;
};

// Sorted by (order, name). Starts with the core's own statics, which have no registration function.
// Left out on purpose: the Resources cache (read-only content; a test that changes it unloads it)
// and PlayerPrefs (it follows the data folder, which Application forgets).
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries{
        {"SceneManager",
         [] {
             SceneManager::Reset();
             ObjectRegistry::ProcessDestroyQueue();
         },
         GlobalState::Scenes},
        {"RoutineScheduler", &RoutineScheduler::Reset, GlobalState::Routines},
        {"PlayerLoop", &PlayerLoop::Reset, GlobalState::Loop},
        {"Time", &Time::Reset, GlobalState::Time},
        {"Clock", &Clock::Restore, GlobalState::Clock},
        {"ContentErrors", &ContentErrors::Reset, GlobalState::Engine},
    };
    return entries;
}

bool Before(const Entry& a, const Entry& b) { return std::tie(a.order, a.name) < std::tie(b.order, b.name); }

}  // namespace

bool GlobalState::Enrol(const std::string& name, std::function<void()> reset, int order) {
    auto& entries = Entries();
    if (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; })) return true;
    Entry e{name, std::move(reset), order};
    entries.insert(std::upper_bound(entries.begin(), entries.end(), e, Before), std::move(e));
    return true;
}

void GlobalState::ResetAll() {
    // A reset may touch a global for the first time and so enrol it: walk a copy.
    const std::vector<Entry> now = Entries();
    for (const Entry& e : now) e.reset();
}

std::vector<std::string> GlobalState::Names() {
    std::vector<std::string> out;
    for (const Entry& e : Entries()) out.push_back(e.name);
    return out;
}

}  // namespace eng
