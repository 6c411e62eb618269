/*
 * Makes copies of game objects and puts them into the hierarchy. Both overloads clone the original
 * while the copy is still detached, set its local transform where a placement is asked for, and
 * then hand ownership to GameObject::Adopt, so the placement is already in effect when the copy
 * joins its parent. The detail helpers turn a component into its position in its object's list and
 * back, for the component templates in the header.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/Debug.h"
#include "engine/core/PrefabBuilder.h"

namespace eng {

namespace {
std::unique_ptr<GameObject> CloneNamed(const GameObject* original) {
    auto copy = PrefabBuilder::Clone(*original);
    copy->SetName(original->name() + "(Clone)");
    return copy;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    auto copy = CloneNamed(original);
    if (parent && worldPositionStays) {
        // The copy keeps the original's world placement under its new parent.
        const Transform* src = original->transform();
        Transform* t = copy->transform();
        // Local values are relative to the parent, so the world pose goes through the parent's
        // inverse: under an unrotated, unscaled parent at x = 10, world x = 12 becomes local x =
        // 2.
        t->SetLocalPosition(parent->InverseTransformPoint(src->position()));
        t->SetLocalRotation(Quaternion::Inverse(parent->rotation()) * src->rotation());
    }
    return GameObject::Adopt(std::move(copy), parent);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!original) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    auto copy = CloneNamed(original);
    Transform* t = copy->transform();
    if (parent) {
        t->SetLocalPosition(parent->InverseTransformPoint(position));
        t->SetLocalRotation(Quaternion::Inverse(parent->rotation()) * rotation);
    } else {
        // Without a parent, local space is world space.
        t->SetLocalPosition(position);
        t->SetLocalRotation(rotation);
    }
    return GameObject::Adopt(std::move(copy), parent);
}

namespace detail {
size_t ComponentIndex(const Component* c) {
    const auto& comps = c->gameObject()->components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == c) return i;
    return 0;
}
Component* ComponentAt(GameObject* g, size_t index) {
    if (!g || index >= g->components().size()) return nullptr;
    return g->components()[index].get();
}
}  // namespace detail

}  // namespace eng
