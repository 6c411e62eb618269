/*
 * Offers the pool through static calls that find the singleton themselves and do nothing when
 * there is none. The templates for components unwrap to game objects and share the same lists, so
 * a component and its object can be used interchangeably as the source.
 */
#pragma once
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/foundation/SingletonMono.h"

// Recycles instances of templates (mostly short-lived effects). Each template has its
// own list of idle instances under a container "<template>s" below the "Pools" root.
class PoolSystem : public SingletonMono<PoolSystem> {
public:
    // How many copies are made each time a request finds no idle instance.
    static inline int sizePreload = 5;
    bool hideObjectsInHierarchy = false;

    // Returns null without a pool system or a source. The caller keeps the instance until it
    // passes it to ReturnObject.
    static eng::GameObject* RequireObject(eng::GameObject* source, bool active);
    template <class T>
    static T* RequireObject(T* source, bool activateObject) {
        // The component itself must not be null here, since it is dereferenced before the null
        // check of the object overload.
        eng::GameObject* go = RequireObject(source->gameObject(), activateObject);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static void ReturnObject(eng::GameObject* source, eng::GameObject* returnedObject);
    template <class T>
    static void ReturnObject(T* source, T* returned) {
        // Both components must be non-null, for the same reason.
        ReturnObject(source->gameObject(), returned->gameObject());
    }
    static void ReleasePool(eng::GameObject* source);
    template <class T>
    static void ReleasePool(T* source) {
        ReleasePool(source->gameObject());
    }
    static void ClearPool(eng::GameObject* source);
    template <class T>
    static void ClearPool(T* source) {
        ClearPool(source->gameObject());
    }

    // Creates an empty list for an unknown id, so calling it also makes the pool exist.
    std::vector<eng::Ref<eng::GameObject>>& GetPool(int uniqueId);
    eng::GameObject* GetContainer(int uniqueId, const std::string& name);
    eng::GameObject* GetPoolContainer();
    void _CreatePool(eng::GameObject* source, int size);
    void _ReleasePool(eng::GameObject* source);
    void _ClearPool(eng::GameObject* source);

    void Reflect(eng::Fields& f) override;

private:
    // Holds idle instances only; checked references let the pool notice those destroyed elsewhere.
    std::map<int, std::vector<eng::Ref<eng::GameObject>>> pools;
    std::map<int, eng::Ref<eng::GameObject>> containers;
    eng::Ref<eng::GameObject> poolsContainer;
};
