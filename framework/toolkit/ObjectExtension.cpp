/*
 * Clears or searches the direct children of a game object; grandchildren are not searched.
 */
#include "framework/toolkit/ObjectExtension.h"

#include <vector>

#include "engine/core/Ref.h"

void ObjectExtension::RemoveAllChildren(eng::Component* component) { RemoveAllChildren(component->gameObject()); }

void ObjectExtension::RemoveAllChildren(eng::GameObject* gameObject) {
    // The raw pointers are copied first, so the loop that destroys doesn't depend on the child
    // list staying unchanged.
    std::vector<eng::GameObject*> children;
    for (const auto& c : gameObject->children()) children.push_back(c.get());
    for (eng::GameObject* c : children) eng::Object::Destroy(c);
}

eng::GameObject* ObjectExtension::FindChild(eng::GameObject* gameObject, const std::string& name) {
    for (const auto& c : gameObject->children())
        if (c->name() == name) return c.get();
    return nullptr;
}
