/*
 * Runs coroutines on behalf of behaviours. Each started routine gets an Entry holding a stack of
 * coroutine frames, and only the innermost one is resumed. An awaiter writes what it waits for
 * into the promise and suspends; ResumeFrame and ResumeEndOfFrame later go through the entries and
 * Step those whose wait is over. Finished or stopped entries are killed at once, which frees their
 * frames, but leave the list only in Compact or Reset. The state has no locking, so it belongs to
 * one thread.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ContentError.h"
#include "engine/core/ContentErrors.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace eng {

// The old frame is destroyed and o is emptied, so a frame never ends up with two owners that both
// destroy it.
Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

namespace {

struct Entry {
    uint64_t id = 0;
    std::vector<Routine::Handle> stack;  // outermost first; the last one is running
    Ref<Behaviour> host;
    // Plain address for comparison only. StopAll can still match it when host already reads as
    // empty because the behaviour is gone.
    const Behaviour* hostKey = nullptr;
    bool running = false;
    bool stopRequested = false;
    // Set by Kill. The entry stays in the list until Compact, so loops over the list keep their
    // place.
    bool dead = false;
};

struct RoutineState {
    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<uint64_t, Entry*> byId;
    uint64_t nextId = 0;
    bool iterating = false;
};

// Never destroyed: behaviours held by cached prefabs stop their routines while static
// assets are torn down at exit, after a function-local static here would already be gone.
RoutineState& RoutineShared() {
    static RoutineState* s = new RoutineState;
    return *s;
}

void Kill(Entry& e) {
    // Innermost first, because a nested frame may refer to locals of the frame that awaits it.
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
    e.stack.clear();
    e.dead = true;
    RoutineShared().byId.erase(e.id);
}

void ReportError(Routine::Handle h) {
    try {
        std::rethrow_exception(h.promise().error);
    } catch (const ContentError& ex) {
        ContentErrors::Report(std::string("Routine failed: ") + ex.what());
    } catch (const std::exception& ex) {
        Debug::LogError(std::string("Routine failed: ") + ex.what());
    } catch (...) {
        Debug::LogError("Routine failed with an unknown error");
    }
}

// Resumes the running routine of an entry and unwinds finished nested routines.
void Step(Entry& e) {
    e.running = true;
    // Say A awaits B and B waits one second. When the second is over, B is resumed and ends, its
    // frame is popped, and the loop resumes A in the same Step, without losing a frame. If B
    // suspends again, the loop breaks and A stays put.
    while (!e.stack.empty() && !e.stopRequested) {
        Routine::Handle h = e.stack.back();
        h.promise().wait = Routine::Wait::None;
        h.resume();
        if (!h.promise().done) break;  // waiting on something
        if (h.promise().error) {
            ReportError(h);
            e.stopRequested = true;
            break;
        }
        h.destroy();
        e.stack.pop_back();
        // The parent is suspended in its co_await of the finished child: go on with it.
    }
    e.running = false;
    if (e.stopRequested || e.stack.empty()) Kill(e);
}

// The frame test keeps a wait from ending in the frame it began, even for zero seconds. Waiting
// 0.5 s from time 2.0 in frame 100 sets until to 2.5, so the routine goes on in the first pass
// from frame 101 on with time at 2.5 or more. EndOfFrame is left to ResumeEndOfFrame.
bool Ready(const Routine::promise_type& p) {
    switch (p.wait) {
        case Routine::Wait::None: return true;
        case Routine::Wait::NextFrame: return Time::frameCount > p.frame;
        case Routine::Wait::Seconds: return Time::frameCount > p.frame && Time::time >= p.until;
        case Routine::Wait::Realtime: return Time::frameCount > p.frame && Time::unscaledTime >= p.until;
        case Routine::Wait::Until: return Time::frameCount > p.frame && p.pred && p.pred();
        case Routine::Wait::EndOfFrame: return false;
    }
    return false;
}

void Compact() {
    auto& v = RoutineShared().entries;
    v.erase(std::remove_if(v.begin(), v.end(), [](const std::unique_ptr<Entry>& e) { return e->dead; }), v.end());
}

template <class Pred>
void ResumeWhere(Pred pred) {
    auto& st = RoutineShared();
    // Routines started during the pass land beyond n and wait for the next pass; Start has already
    // run their first step. The loop uses indexes because such a start can reallocate the vector,
    // and iterating keeps Start from compacting it under the loop.
    const size_t n = st.entries.size();
    st.iterating = true;
    for (size_t i = 0; i < n; ++i) {
        Entry* e = st.entries[i].get();
        if (e->dead || e->stack.empty()) continue;
        if (!e->host) {  // the host is gone without telling us
            Kill(*e);
            continue;
        }
        if (pred(e->stack.back().promise())) Step(*e);
    }
    st.iterating = false;
    Compact();
}

}  // namespace

// Returning true leaves the parent suspended, false resumes it at once, as when the child ended in
// its first step.
bool Routine::Awaiter::await_suspend(Handle parent) {
    return RoutineScheduler::PushChild(parent.promise().entry, child);
}

bool RoutineScheduler::PushChild(uint64_t entryId, Routine::Handle child) {
    auto it = RoutineShared().byId.find(entryId);
    if (it == RoutineShared().byId.end()) {
        child.destroy();
        return false;
    }
    Entry& e = *it->second;
    child.promise().entry = entryId;
    e.stack.push_back(child);
    child.resume();  // the first step of a nested routine runs at once
    if (child.promise().done) {
        if (child.promise().error) {
            ReportError(child);
            e.stopRequested = true;
            return true;  // the parent stays suspended; Step kills the entry
        }
        child.destroy();
        e.stack.pop_back();
        return false;  // go straight on in the parent
    }
    return true;
}

RoutineId RoutineScheduler::Start(Behaviour* host, Routine r) {
    if (!r.valid() || !host) return {};
    auto& st = RoutineShared();
    auto e = std::make_unique<Entry>();
    e->id = ++st.nextId;
    e->host = host;
    e->hostKey = host;
    Routine::Handle h = r.Release();
    h.promise().entry = e->id;
    e->stack.push_back(h);
    Entry* raw = e.get();
    st.byId[raw->id] = raw;
    st.entries.push_back(std::move(e));
    // Copied now, since Compact below may free the entry if the first step finished it. The caller
    // then gets id 0, which no entry uses.
    const uint64_t id = raw->id;
    Step(*raw);  // the first step runs inside StartCoroutine
    if (!st.iterating) Compact();
    return RoutineId{IsRunning(RoutineId{id}) ? id : 0};
}

void RoutineScheduler::Stop(RoutineId id) {
    auto it = RoutineShared().byId.find(id.value);
    if (it == RoutineShared().byId.end()) return;
    Entry& e = *it->second;
    // A running frame can't be destroyed, so a routine that stops itself is only marked. It
    // carries on to its next suspension, and then Step kills it.
    if (e.running)
        e.stopRequested = true;
    else
        Kill(e);
}

void RoutineScheduler::StopAll(const Behaviour* host) {
    for (auto& e : RoutineShared().entries) {
        if (e->dead || e->hostKey != host) continue;
        if (e->running)
            e->stopRequested = true;
        else
            Kill(*e);
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) {
    auto it = RoutineShared().byId.find(id.value);
    // A marked routine counts as stopped at once, although Count still includes it until Kill.
    return it != RoutineShared().byId.end() && !it->second->dead && !it->second->stopRequested;
}

void RoutineScheduler::ResumeFrame() {
    ResumeWhere([](const Routine::promise_type& p) { return Ready(p); });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([](const Routine::promise_type& p) { return p.wait == Routine::Wait::EndOfFrame; });
}

size_t RoutineScheduler::Count() { return RoutineShared().byId.size(); }

// Kills without looking at running, so it must not be called from inside a routine. nextId goes on
// counting, so old ids never match new routines.
void RoutineScheduler::Reset() {
    for (auto& e : RoutineShared().entries)
        if (!e->dead) Kill(*e);
    RoutineShared().entries.clear();
    RoutineShared().byId.clear();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::Wait::Seconds;
    p.until = Time::time + seconds;
    p.frame = Time::frameCount;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::Wait::Realtime;
    p.until = Time::unscaledTime + seconds;
    p.frame = Time::frameCount;
}
void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = Routine::Wait::NextFrame;
    h.promise().frame = Time::frameCount;
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::Wait::Until;
    p.pred = pred;
    p.frame = Time::frameCount;
}
void WaitWhile::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::Wait::Until;
    // The closure holds its own copy of the predicate, negated so that WaitWhile can share the
    // Until case.
    auto inner = pred;
    p.pred = [inner] { return !inner(); };
    p.frame = Time::frameCount;
}
// ResumeEndOfFrame doesn't compare frames, so a routine suspended here during ResumeFrame goes on
// in the same frame's end pass. One that waits again within that pass is not visited twice.
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = Routine::Wait::EndOfFrame;
    h.promise().frame = Time::frameCount;
}
void WaitForOperation::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::Wait::Until;
    auto op2 = op;
    // Polled by ResumeFrame, so the routine goes on at the first pass in a later frame that sees
    // isDone set.
    p.pred = [op2] { return op2->isDone; };
    p.frame = Time::frameCount;
}

}  // namespace eng
