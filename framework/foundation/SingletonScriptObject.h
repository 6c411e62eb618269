#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/ScriptableObject.h"

// A configuration asset loaded once from resources/<T::ClassName()>.json and reached through Ins().
// A deriving class names itself: static const char* ClassName() { return "GameConfig"; }
template <class T>
class SingletonScriptObject : public eng::ScriptableObject {
public:
    static T* Ins() {
        auto& inst = Instance();
        if (!inst) {
            inst = eng::Resources::Load<T>(T::ClassName());
            if (T* t = inst.get()) t->Init();
        }
        return inst.get();
    }

    // Called once, right after the asset is loaded.
    virtual void Init() {}

private:
    static eng::Ref<T>& Instance() {
        static eng::Ref<T> inst;
        return inst;
    }
};
