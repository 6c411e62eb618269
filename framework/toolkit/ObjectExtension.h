#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Scene-object helpers.
class ObjectExtension {
public:
    // Destroys every direct child at the end of the frame.
    static void RemoveAllChildren(eng::Component* component);
    static void RemoveAllChildren(eng::GameObject* gameObject);
    // The first direct child with exactly that name, or null.
    static eng::GameObject* FindChild(eng::GameObject* gameObject, const std::string& name);
    // The T on the same object, else the first T among the children.
    template <class T>
    static T* FindComponent(eng::Component* component) {
        if (T* t = component->GetComponent<T>()) return t;
        return component->GetComponentInChildren<T>(true);
    }
};
