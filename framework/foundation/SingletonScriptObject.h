#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/ScriptableObject.h"

// A configuration asset loaded once from resources/<T::ClassName()>.json and reached through Ins().
// A deriving class names itself: static const char* ClassName() { return "GameConfig"; }
//
// Null rule: Ins() is null only when the asset cannot be read (missing or broken content, logged
// as an error), never because of when it is called. The game flow and screens, which only ever
// run over the shipped resources, use it directly; the record and feature code that reconciles
// saved data with the configuration checks it, so broken content ends in a logged error rather
// than a crash. The asset lives in the Resources cache: once unloaded (Resources::UnloadAll, as
// the tests do), the next Ins() reads it again, so there is nothing to reset between tests.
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
