#pragma once
#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng

// Turns the trigger and collision contacts of its object's collider into two notices:
// a contact begins (onObjectInCollider) and ends (onObjectOutCollider), with the other
// party's object. Subscribers either Assign (replacing everyone) or Add/Remove themselves.
class CollideDetector : public eng::Behaviour {
public:
    using Notice = eng::Action<eng::GameObject*>;
    Notice onObjectInCollider;
    Notice onObjectOutCollider;

    // Replaces every earlier listener with fn (an empty fn leaves none).
    static void Assign(Notice& notice, std::function<void(eng::GameObject*)> fn);

    eng::Collider* Collider();
    bool Active();
    void SetActive(bool active);

    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;
    void OnCollisionEnter(const eng::Collision& c) override;
    void OnCollisionExit(const eng::Collision& c) override;

private:
    eng::Ref<eng::Collider> _collider;
};
