#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Base of everything the engine manages: scene objects, components and assets.
// Every object gets a process-unique instance id; liveness is tracked in a slot
// table so that weak handles (Ref<T>) can tell a destroyed object from a live one.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    const std::string& name() const { return name_; }
    virtual void SetName(std::string n) { name_ = std::move(n); }

    // Destruction is deferred to the end of the frame; the object stays usable until then.
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    // Destroys at once: for tools and tests.
    static void DestroyImmediate(Object* obj);
    static void DontDestroyOnLoad(Object* obj);

    bool IsDestroyRequested() const { return destroyRequested_; }

    // Slot bookkeeping used by Ref<T>.
    uint32_t slot() const { return slot_; }
    uint32_t serial() const { return serial_; }
    static bool IsAlive(uint32_t slot, uint32_t serial);

protected:
    // Called by Destroy/DestroyImmediate; the owner of the object implements the teardown.
    virtual void DestroyNow();
    friend class ObjectRegistry;

private:
    std::string name_;
    int instanceId_ = 0;
    uint32_t slot_ = 0;
    uint32_t serial_ = 0;
    bool destroyRequested_ = false;
};

// Deferred destruction queue and the slot table.
class ObjectRegistry {
public:
    // Runs every destruction that is due (called at the end of each frame).
    static void ProcessDestroyQueue();
    static void ScheduleDestroy(Object* obj, double atTime);
    static size_t LiveCount();

private:
    friend class Object;
    struct Slot {
        Object* obj = nullptr;
        uint32_t serial = 1;
    };
    struct Pending {
        Object* obj;
        uint32_t slot;
        uint32_t serial;
        double atTime;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeSlots();
    static std::vector<Pending>& Queue();
};

}  // namespace eng
