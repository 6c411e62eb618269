/*
 * Takes a component in and out of the running game: RunEnable registers it with PlayerLoop and
 * fires the enable hooks, RunDisable reverses that, and DestroyNow hands removal to the owning
 * GameObject. The state flags turn repeated calls into no-ops. Accessors forward to the owner and
 * fall back to a neutral value when there is none.
 */
#include "engine/core/Component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/Debug.h"
#include "engine/core/MethodTable.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Transform.h"

namespace eng {

Component::Component() = default;
// Unregisters here too, so the loop keeps no pointer to a dead component even if RunDisable never
// ran.
Component::~Component() { PlayerLoop::Unregister(this); }

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::name() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}
void Component::SetName(std::string n) {
    if (gameObject_) gameObject_->SetName(std::move(n));
}
const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag : untagged;
}
bool Component::CompareTag(const std::string& t) const { return tag() == t; }

// The default updates take the component out of their phase the first time they
// run, so only components that override them are called every frame.
void Component::FixedUpdate() { PlayerLoop::DropFromPhase(this, Phase::Fixed); }
void Component::Update() { PlayerLoop::DropFromPhase(this, Phase::Update); }
void Component::LateUpdate() { PlayerLoop::DropFromPhase(this, Phase::Late); }

const MethodTable& Component::Methods() const {
    static std::unordered_map<std::type_index, std::unique_ptr<MethodTable>> tables;
    // typeid(*this) yields the most derived class, so each concrete class has one table, filled by
    // the first instance that asks and shared by the rest. RegisterMethods must therefore not
    // depend on the state of one instance.
    auto& slot = tables[std::type_index(typeid(*this))];
    if (!slot) {
        slot = std::make_unique<MethodTable>();
        const_cast<Component*>(this)->RegisterMethods(*slot);
    }
    return *slot;
}

std::string Component::TypeName() const {
    const ComponentType* t = Registry::ComponentOf(std::type_index(typeid(*this)));
    return t ? t->name : std::string();
}

void Component::RunEnable() {
    if (enabledState_ || destroyed_) return;
    // Set before the callbacks, so a nested RunEnable returns at once and a RunDisable called from
    // OnEnable takes effect.
    enabledState_ = true;
    PlayerLoop::Register(this);
    OnEngineEnable();
    OnEnable();
    // started_ survives disabling, so a component that has already started isn't queued again when
    // re-enabled.
    if (!started_) PlayerLoop::QueueStart(this);
}

void Component::RunDisable() {
    if (!enabledState_) return;
    enabledState_ = false;
    PlayerLoop::Unregister(this);
    OnEngineDisable();
    OnDisable();
}

void Component::DestroyNow() {
    if (destroyed_ || !gameObject_) return;
    if (dynamic_cast<Transform*>(this) == gameObject_->transform()) {
        Debug::LogError("Can't destroy the Transform of '" + name() + "'; destroy the object instead");
        return;
    }
    gameObject_->RemoveComponent(this);
}

}  // namespace eng
