#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace eng {

// Deep copies of objects and prefabs. The copy's root is named "<name>(Clone)";
// references inside the original point into the copy; Awake and OnEnable run when
// the copy lands in an active hierarchy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

namespace detail {
size_t ComponentIndex(const Component* c);
Component* ComponentAt(GameObject* g, size_t index);
}  // namespace detail

// The same for the object of a component; returns the matching component of the copy.
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent, worldPositionStays);
    return dynamic_cast<T*>(detail::ComponentAt(copy, detail::ComponentIndex(original)));
}
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), position, rotation, parent);
    return dynamic_cast<T*>(detail::ComponentAt(copy, detail::ComponentIndex(original)));
}

}  // namespace eng
