#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

// Show and hide effects of a hazard, taken from the object pool and handed back
// when they have played.
class ObjectsEffect : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> effectShow;
    eng::Ref<eng::GameObject> effectHide;

    void PlayEffectShow();
    void PlayEffectHide();

    void Reflect(eng::Fields& f) override;

private:
    void Play(eng::GameObject* effectTemplate);
};
