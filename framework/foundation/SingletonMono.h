#pragma once
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/FindObjectsOfType.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"

// The one instance of a manager component, reached from anywhere through Ins().
// An instance placed in a scene is adopted; otherwise one is made on first access.
// Either way it survives scene loads. Once destroyed, Ins() stays empty for good.
//
// Null rule: Ins() is never null before or during play: the first access finds or makes the
// instance. It is null, with a warning, once any instance of T has been destroyed: at quit, when
// the process tears its scenes down, or when a scene holding an instance nobody had reached yet
// unloads with it. So:
//   - code that runs in play (Awake/Start/Update, buttons, game events, routines of live objects)
//     dereferences Ins() directly;
//   - code that can run while objects are being destroyed (OnDestroy, OnDisable, OnApplicationQuit,
//     handlers and callbacks that a dying object can still fire) checks for null and skips.
// Tests reopen every accessor through eng::GlobalState::ResetAll(); the state enrols on first use.
template <class T>
class SingletonMono : public eng::Behaviour {
public:
    static T* Ins() {
        auto& st = State();
        if (st.applicationIsQuitting) {
            eng::Debug::LogWarning("[Singleton] Instance '" + ClassName() +
                                   "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> hold(st.lock);
        if (!st.instance) {
            std::vector<T*> found = eng::FindObjectsOfType<T>();
            if (!found.empty()) st.instance = found.front();
            if (found.size() > 1) {
                eng::Debug::LogError(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
                    "scene might fix it.");
            } else if (found.empty()) {
                eng::GameObject* go = eng::GameObject::Create("New Game Object");
                T* made = go->AddComponent<T>();
                // Awake may already have resolved (and initialised) the new instance.
                if (st.instance.get() != made) {
                    st.instance = made;
                    made->Init();
                }
                go->SetName("(singleton) " + ClassName());
                eng::Object::DontDestroyOnLoad(go);
            } else {
                T* one = st.instance.get();
                one->Init();
                eng::Object::DontDestroyOnLoad(one->gameObject());
            }
        }
        return st.instance.get();
    }

    // Called once, right after the instance is first resolved.
    virtual void Init() {}

protected:
    // The instance the accessor holds now, without finding or making one.
    static T* Current() { return State().instance.get(); }
    // Hands the accessor to `instance`: a manager placed in a scene taking over from one that an
    // early access made on a bare object.
    static void Replace(T* instance) {
        State().instance = instance;
        eng::Object::DontDestroyOnLoad(instance->gameObject());
    }

public:

    void OnDestroy() override { State().applicationIsQuitting = true; }

    // Opens the accessor again after the instance was destroyed (tests, through GlobalState).
    static void ResetSingleton() {
        State().applicationIsQuitting = false;
        State().instance = nullptr;
    }

private:
    struct ClassState {
        eng::Ref<T> instance;
        std::recursive_mutex lock;
        bool applicationIsQuitting = false;
    };
    static ClassState& State() {
        static ClassState s;
        [[maybe_unused]] static const bool enrolled = eng::GlobalState::Enrol("Singleton " + ClassName(), &ResetSingleton, eng::GlobalState::Singletons);
        return s;
    }
    static std::string ClassName() {
        const eng::ComponentType* t = eng::Registry::ComponentOf(std::type_index(typeid(T)));
        return t ? t->name : std::string(typeid(T).name());
    }
};
