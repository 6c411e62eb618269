#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class Collision;
class Collider;
class Fields;
class MethodTable;

// Something attached to a scene object. The lifecycle callbacks below are called
// by the engine with their usual meaning and order:
// Awake → OnEnable → Start → (FixedUpdate, Update, LateUpdate)* → OnDisable → OnDestroy.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    void SetName(std::string n) override;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Enabled state; plain components are always enabled, behaviours can be switched.
    virtual bool IsEnabled() const { return true; }
    // True while the component has had OnEnable and not yet OnDisable.
    bool isActiveAndEnabled() const { return enabledState_; }

    // Serialised fields: one list serves loading, cloning and dumps.
    virtual void Reflect(Fields&) {}
    // Methods reachable by name (button wiring, by-name delayed calls).
    virtual void RegisterMethods(MethodTable&) {}
    const MethodTable& Methods() const;
    // The registered type name ("MapObject"), or empty for unregistered classes.
    std::string TypeName() const;

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    // Called by the engine when the owning object's hierarchy changes.
    virtual void OnTransformParentChanged() {}

protected:
    void DestroyNow() override;
    // Engine-side hooks for components that keep external state (physics, rendering).
    virtual void OnEngineEnable() {}
    virtual void OnEngineDisable() {}

private:
    friend class GameObject;
    friend class Behaviour;
    friend class PlayerLoop;
    friend class ComponentLists;
    friend class PrefabBuilder;

    void RunEnable();
    void RunDisable();

    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;
    bool destroyed_ = false;
    int listIndex_[3] = {-1, -1, -1};
    bool inPhase_[3] = {true, true, true};
};

}  // namespace eng

// GameObject.h completes the templates above.
#include "engine/core/GameObject.h"
