/*
 * Forwards physics contacts to two notices, treating triggers and solid collisions alike so that
 * listeners need one handler for both. The collider is looked up on first use and cached, and
 * SetActive switches that collider rather than the component.
 */
#include "game/characters/CollideDetector.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace {
// The object of the other body: its rigidbody's object when it has one.
eng::GameObject* BodyObject(const eng::Collision& c) {
    // A collider may sit on a child of its rigidbody's object; listeners then get the body's
    // object. Trigger contacts skip this step and report the collider's own object.
    if (eng::Rigidbody* rb = c.rigidbody()) return rb->gameObject();
    return c.gameObject();
}
}  // namespace

void CollideDetector::Assign(Notice& notice, std::function<void(eng::GameObject*)> fn) {
    notice.Clear();
    if (fn) notice += std::move(fn);
}

eng::Collider* CollideDetector::Collider() {
    if (!_collider) _collider = GetComponent<eng::Collider>();
    return _collider.get();
}

bool CollideDetector::Active() {
    eng::Collider* c = Collider();
    return c && c->enabled();
}

void CollideDetector::SetActive(bool active) {
    if (eng::Collider* c = Collider()) c->SetEnabled(active);
}

void CollideDetector::OnTriggerEnter(eng::Collider* other) { onObjectInCollider.Invoke(other->gameObject()); }
void CollideDetector::OnTriggerExit(eng::Collider* other) { onObjectOutCollider.Invoke(other->gameObject()); }
void CollideDetector::OnCollisionEnter(const eng::Collision& c) { onObjectInCollider.Invoke(BodyObject(c)); }
void CollideDetector::OnCollisionExit(const eng::Collision& c) { onObjectOutCollider.Invoke(BodyObject(c)); }
