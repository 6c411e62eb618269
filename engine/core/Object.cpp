/*
 * Hands out instance ids and table slots to objects, and runs deferred destruction. An object
 * takes a slot on construction and gives it back on destruction with a raised serial, so a slot
 * and serial pair taken earlier stops matching. The destroy queue relies on the same pair to skip
 * entries whose object has gone before their time came.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
int& NextInstanceId() {
    static int next = 1;
    return next;
}
}  // namespace

// The tables live until the process ends: objects held by other statics (cached assets)
// are destroyed at exit in any order and still check in here.
std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static auto* slots = new std::vector<Slot>(1);  // slot 0 is never used, so a zero Ref is empty
    return *slots;
}
std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
    static auto* free = new std::vector<uint32_t>();
    return *free;
}
std::vector<ObjectRegistry::Pending>& ObjectRegistry::Queue() {
    static auto* q = new std::vector<Pending>();
    return *q;
}

Object::Object() : instanceId_(NextInstanceId()++) {
    auto& slots = ObjectRegistry::Slots();
    auto& free = ObjectRegistry::FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slot_].obj = this;
    serial_ = slots[slot_].serial;
}

Object::~Object() {
    auto& slots = ObjectRegistry::Slots();
    slots[slot_].obj = nullptr;
    // If slot 5 was held with serial 1, its next object gets serial 2, and IsAlive(5, 1) stays
    // false although the slot is in use again.
    ++slots[slot_].serial;
    ObjectRegistry::FreeSlots().push_back(slot_);
}

bool Object::IsAlive(uint32_t slot, uint32_t serial) {
    const auto& slots = ObjectRegistry::Slots();
    return slot != 0 && slot < slots.size() && slots[slot].serial == serial && slots[slot].obj;
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj || obj->destroyRequested_) return;
    // Only an immediate request sets the flag, so an object waiting on a delayed one can still be
    // destroyed sooner.
    if (delaySeconds <= 0.0f) obj->destroyRequested_ = true;
    ObjectRegistry::ScheduleDestroy(obj, Time::time + std::max(0.0f, delaySeconds));
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    obj->destroyRequested_ = true;
    obj->DestroyNow();
}

void Object::DontDestroyOnLoad(Object* obj) { SceneManager::MoveToDontDestroyOnLoad(obj); }

void Object::DestroyNow() {
    Debug::LogWarning("Destroy: '" + name_ + "' is an asset; unload it through Resources instead");
}

void ObjectRegistry::ScheduleDestroy(Object* obj, double atTime) {
    Queue().push_back({obj, obj->slot(), obj->serial(), atTime});
}

void ObjectRegistry::ProcessDestroyQueue() {
    // Destruction can schedule more destruction (OnDestroy destroying others): loop until quiet.
    for (int guard = 0; guard < 64; ++guard) {
        auto& q = Queue();
        if (q.empty()) return;
        std::vector<Pending> due;
        std::vector<Pending> later;
        for (const auto& p : q) (p.atTime <= Time::time ? due : later).push_back(p);
        // The queue is replaced before anything is destroyed: DestroyNow may schedule more, and
        // those entries must not land in a vector being walked. The next pass picks them up; after
        // 64 passes the rest wait for the next call.
        q = std::move(later);
        if (due.empty()) return;
        for (const auto& p : due) {
            // An earlier entry may already have deleted this object, so p.obj is not touched
            // before this check.
            if (!Object::IsAlive(p.slot, p.serial)) continue;
            p.obj->destroyRequested_ = true;
            p.obj->DestroyNow();
        }
    }
}

size_t ObjectRegistry::LiveCount() {
    size_t n = 0;
    for (const auto& s : Slots())
        if (s.obj) ++n;
    return n;
}

}  // namespace eng
