/*
 * Reuses copies of a source object, keyed by the source's instance ID. RequireObject takes a copy
 * out of the idle list, so the pool does not track it while it is in use. ReturnObject deactivates
 * it, parks it under the source's container and appends it to the list again. The static entry
 * points go through Ins() and do nothing when it is null.
 */
#include "framework/foundation/PoolSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"

void PoolSystem::Reflect(eng::Fields& f) {
    SingletonMono<PoolSystem>::Reflect(f);
    f("hideObjectsInHierarchy", hideObjectsInHierarchy);
}

eng::GameObject* PoolSystem::GetPoolContainer() {
    if (!poolsContainer) poolsContainer = eng::GameObject::Create("Pools");
    return poolsContainer.get();
}

eng::GameObject* PoolSystem::GetContainer(int uniqueId, const std::string& name) {
    // A new key starts with an empty reference, so the container is made on first use; a source
    // named "Bullet" gets "Bullets" under the common "Pools" object.
    auto& c = containers[uniqueId];
    if (!c) c = eng::GameObject::Create(name + "s", GetPoolContainer()->transform());
    return c.get();
}

std::vector<eng::Ref<eng::GameObject>>& PoolSystem::GetPool(int uniqueId) { return pools[uniqueId]; }

void PoolSystem::_CreatePool(eng::GameObject* source, int size) {
    auto& list = GetPool(source->GetInstanceID());
    eng::GameObject* container = GetContainer(source->GetInstanceID(), source->name());
    for (int i = 0; i < size; ++i) {
        eng::GameObject* copy = eng::Instantiate(source, container->transform());
        copy->SetActive(false);
        list.push_back(copy);
    }
}

eng::GameObject* PoolSystem::RequireObject(eng::GameObject* source, bool active) {
    PoolSystem* self = Ins();
    if (!self || !source) return nullptr;
    auto& list = self->GetPool(source->GetInstanceID());
    // Instances destroyed behind the pool's back are forgotten.
    std::erase_if(list, [](const eng::Ref<eng::GameObject>& r) { return !r; });
    // An empty list is refilled with sizePreload inactive copies, which must be at least 1 for
    // front() below. `list` stays valid because _CreatePool looks up the same, already present
    // key.
    if (list.empty()) self->_CreatePool(source, sizePreload);
    eng::GameObject* go = list.front().get();
    list.erase(list.begin());
    go->SetActive(active);
    return go;
}

void PoolSystem::ReturnObject(eng::GameObject* source, eng::GameObject* returnedObject) {
    PoolSystem* self = Ins();
    if (!self || !source || !returnedObject) return;
    const int id = source->GetInstanceID();
    eng::GameObject* container = self->GetContainer(id, source->name());
    auto it = self->pools.find(id);
    // Without a pool entry, as after ReleasePool, the object is left as it was: neither moved nor
    // deactivated.
    if (it == self->pools.end()) {
        eng::Debug::Log("Object with Id: " + std::to_string(id) + " does not have pool");
        return;
    }
    returnedObject->transform()->SetParent(container->transform(), true);
    returnedObject->SetActive(false);
    auto& list = it->second;
    // A second return of the same object must not list it twice, or two callers could be given the
    // same instance.
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [returnedObject](const eng::Ref<eng::GameObject>& r) { return r.get() == returnedObject; });
    if (!listed) list.push_back(returnedObject);
}

void PoolSystem::_ReleasePool(eng::GameObject* source) {
    auto it = pools.find(source->GetInstanceID());
    if (it == pools.end()) return;
    // Destroys idle copies only; those in use are not in the list and stay alive.
    for (auto& r : it->second)
        if (r) eng::Object::Destroy(r.get());
    pools.erase(it);
}

void PoolSystem::ReleasePool(eng::GameObject* source) {
    if (PoolSystem* self = Ins(); self && source) self->_ReleasePool(source);
}

void PoolSystem::_ClearPool(eng::GameObject* source) {
    auto it = pools.find(source->GetInstanceID());
    // Forgets the idle copies without destroying them. The entry itself stays, so objects still in
    // use can be returned later.
    if (it != pools.end()) it->second.clear();
}

void PoolSystem::ClearPool(eng::GameObject* source) {
    if (PoolSystem* self = Ins(); self && source) self->_ClearPool(source);
}
