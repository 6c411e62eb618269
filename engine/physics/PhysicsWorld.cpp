/*
 * Keeps enabled colliders in a Bullet collision world and turns its contact manifolds into enter
 * and exit callbacks. Add and Remove keep the collider list and the Bullet objects in step.
 * FixedStep syncs the colliders, runs detection, reduces the manifolds to one Touch per pair and
 * merges that sorted list with the previous step's. The differences go out through Dispatch only
 * after the new list is stored, so callbacks may change the world. Colliders left behind by a
 * closing world wait in a shared list for the next one.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"

namespace eng {

namespace {

PhysicsWorld* g_current = nullptr;

// Holds only the world that Get makes by itself; one from CreateBackend belongs to its caller.
std::unique_ptr<PhysicsWorld>& Owned() {
    static std::unique_ptr<PhysicsWorld> owned;
    return owned;
}

// Colliders left enabled when a world went away; the next world takes them in.
std::vector<Ref<Collider>>& Orphans() {
    // Refs rather than raw pointers, because a collider may be destroyed before another world
    // comes to collect it.
    static std::vector<Ref<Collider>> orphans;
    return orphans;
}

// Layers by group/mask, and no pair of two static colliders.
class LayerFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both directions must agree: layers 8 and 9 have groups 256 and 512, and the pair passes
        // only if each mask holds the other's bit.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !(a->isStaticObject() && b->isStaticObject());
    }
};

// Every pair the broadphase lets through is tested; nothing here sleeps.
class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject*, const btCollisionObject*) override { return true; }
    bool needsResponse(const btCollisionObject*, const btCollisionObject*) override { return false; }
};

// The same key for either argument order: ids 7 and 3 both give 3 in the high half and 7 in the
// low. Casting to 32 bits first keeps a negative id from spilling into the other half.
uint64_t PairKey(const Collider* a, const Collider* b) {
    auto ia = static_cast<uint32_t>(a->GetInstanceID()), ib = static_cast<uint32_t>(b->GetInstanceID());
    if (ia > ib) std::swap(ia, ib);
    return (static_cast<uint64_t>(ia) << 32) | ib;
}

struct Touch {
    uint64_t key = 0;
    Ref<Collider> a, b;
    bool trigger = false;
    // Deepest point: on b, normal from b towards a.
    Vector3 point, normal;
    // Zero or negative, since FixedStep records no point with a positive distance; -0.02 is an
    // overlap of 0.02.
    float separation = 0.0f;
};

struct Event {
    Touch touch;
    bool enter = false;
};

// The objects that hear about a collider's contacts: its own and its body's.
void Targets(Collider* c, GameObject* out[2]) {
    out[0] = c->gameObject();
    out[1] = nullptr;
    // A collider on the body's own object gets one target, so its components are not told twice.
    if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != out[0]) out[1] = rb->gameObject();
}

// col may be null only when trigger is true, as the collision branch dereferences it.
void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, bool trigger, bool enter, const Collision* col) {
    if (!self || !other) return;
    GameObject* targets[2];
    Targets(self.get(), targets);
    // Gathered before the first callback, which may add or destroy components. Each Ref is read
    // again just before its call, and once other is gone the remaining components hear nothing.
    std::vector<Ref<Component>> comps;
    for (GameObject* g : targets)
        if (g)
            for (const auto& c : g->components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        Collider* o = other.get();
        if (!c || !o) continue;
        if (trigger)
            enter ? c->OnTriggerEnter(o) : c->OnTriggerExit(o);
        else
            enter ? c->OnCollisionEnter(*col) : c->OnCollisionExit(*col);
    }
}

void Dispatch(const Event& e) {
    const Ref<Collider>& a = e.touch.a;
    const Ref<Collider>& b = e.touch.b;
    if (!a || !b) return;
    if (e.touch.trigger) {
        Deliver(a, b, true, e.enter, nullptr);
        Deliver(b, a, true, e.enter, nullptr);
        return;
    }
    Collision forA;
    forA.collider = b.get();
    forA.contacts.push_back({e.touch.point, e.touch.normal, e.touch.separation});
    Deliver(a, b, false, e.enter, &forA);
    // The callbacks just run may have destroyed either collider.
    if (!a || !b) return;
    Collision forB;
    forB.collider = a.get();
    // The stored normal points from b towards a, so b's report flips it; point and separation are
    // the same for both.
    forB.contacts.push_back({e.touch.point, -e.touch.normal, e.touch.separation});
    Deliver(b, a, false, e.enter, &forB);
}

}  // namespace

struct PhysicsWorld::Impl {
    // Members are built in this order and destroyed in reverse, so the world goes before the
    // config, dispatcher and broadphase it points to.
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    LayerFilter filter;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    // Not owned: a collider has to be removed before it is destroyed.
    std::vector<Collider*> colliders;
    std::vector<Touch> touching;  // sorted by key
    std::vector<Touch> found;
    std::vector<Event> events;

    Impl() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Pairs are found once per step (tree against tree) rather than on every box update.
        broadphase.m_deferedcollide = true;
        // Fatter tree boxes: a hazard moving a few centimetres per step is re-inserted
        // every few steps instead of every step. Only pairs with bodies reach the narrow phase.
        gDbvtMargin = btScalar(0.3);
        // Detection then refreshes the boxes of active objects only; SyncOne updates the box of a
        // moved collider itself.
        world.setForceUpdateAllAabbs(false);
    }

    // The object must not be in the world at this point. Bullet takes group and mask on insertion,
    // so changing them means removing the object and coming back here.
    void Insert(Collider* c) {
        btCollisionObject* o = c->bulletObject();
        // Both kind bits are cleared first, because a collider may have gained or lost its body
        // since the last insertion.
        int flags = o->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        flags |= c->syncedBody() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        o->setCollisionFlags(flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        const int layer = c->syncedLayer();
        // Layer 8 becomes group 256. The mask with 31 keeps the shift within the width of an int.
        const int group = static_cast<int>(1u << static_cast<unsigned>(layer & 31));
        world.addCollisionObject(o, group, Physics::GetLayerCollisionMask(layer));
    }
    // The pairs vanish without an event, so the next FixedStep has no exit to report for a removed
    // collider.
    void DropTouches(const Collider* c) {
        std::erase_if(touching, [c](const Touch& t) { return t.a.raw() == c || t.b.raw() == c; });
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    if (!g_current) g_current = this;
    // Must precede the adds below, since Insert reads the layer matrix.
    Physics::EnsureSettings();
    PlayerLoop::AddSubsystem(this);
    auto orphans = std::move(Orphans());
    Orphans().clear();
    if (g_current == this)
        for (auto& r : orphans)
            if (Collider* c = r.get(); c && c->isActiveAndEnabled()) Add(c);
}

// Objects leave Bullet before its world is freed, and clearing inWorld_ lets a later world's Add
// accept them. After Shutdown the list is normally empty and the loop has nothing to do.
PhysicsWorld::~PhysicsWorld() {
    PlayerLoop::RemoveSubsystem(this);
    for (Collider* c : impl_->colliders) {
        impl_->world.removeCollisionObject(c->bulletObject());
        c->inWorld_ = false;
        Orphans().emplace_back(c);
    }
    impl_->colliders.clear();
    if (g_current == this) g_current = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
    if (!g_current) {
        PlayerLoop::Subsystems();  // the loop's state must outlive the world made here
        // The constructor sets g_current; Owned just keeps the world alive.
        Owned() = std::make_unique<PhysicsWorld>();
    }
    return *g_current;
}

PhysicsWorld* PhysicsWorld::Current() { return g_current; }

// Empties the world but leaves it current until it is destroyed. Touching pairs are dropped
// without exit callbacks.
void PhysicsWorld::Shutdown() {
    for (Collider* c : impl_->colliders) impl_->world.removeCollisionObject(c->bulletObject());
    for (Collider* c : impl_->colliders) {
        c->inWorld_ = false;
        Orphans().emplace_back(c);
    }
    impl_->colliders.clear();
    impl_->touching.clear();
}

btCollisionWorld* PhysicsWorld::bulletWorld() const { return &impl_->world; }
size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::touchingPairCount() const { return impl_->touching.size(); }

bool PhysicsWorld::AreTouching(const Collider* a, const Collider* b) const {
    const uint64_t k = PairKey(a, b);
    return std::any_of(impl_->touching.begin(), impl_->touching.end(), [k](const Touch& t) { return t.key == k; });
}

void PhysicsWorld::Add(Collider* c) {
    if (c->inWorld_) return;
    // Insert reads the synced body flag and layer, so both are brought up to date before it runs.
    c->syncedBody_ = c->IsBody();
    c->Sync();
    impl_->Insert(c);
    c->inWorld_ = true;
    impl_->colliders.push_back(c);
}

void PhysicsWorld::Remove(Collider* c) {
    if (!c->inWorld_) return;
    impl_->world.removeCollisionObject(c->bulletObject());
    c->inWorld_ = false;
    std::erase(impl_->colliders, c);
    impl_->DropTouches(c);
}

void PhysicsWorld::SyncOne(Collider* c) {
    if (!c->inWorld_) return;
    switch (c->Sync()) {
        case Collider::SyncResult::Unchanged: break;
        // Flags, group and mask still hold, so a new bounding box is enough.
        case Collider::SyncResult::Moved: impl_->world.updateSingleAabb(c->bulletObject()); break;
        case Collider::SyncResult::Refilter:
            // The touch list is left alone, so a pair that still touches afterwards reports no
            // second enter.
            impl_->world.removeCollisionObject(c->bulletObject());
            impl_->Insert(c);
            break;
    }
}

void PhysicsWorld::SyncTransforms() {
    for (Collider* c : impl_->colliders) SyncOne(c);
}

// A touching pair that the matrix now forbids yields no manifold at the next step, and so gets its
// exit there.
void PhysicsWorld::RefilterAll() {
    for (Collider* c : impl_->colliders) {
        impl_->world.removeCollisionObject(c->bulletObject());
        impl_->Insert(c);
    }
}

void PhysicsWorld::FixedStep(float) {
    Impl& m = *impl_;
    SyncTransforms();
    m.world.performDiscreteCollisionDetection();

    // Pairs touching now.
    m.found.clear();
    const int n = m.dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* man = m.dispatcher.getManifoldByIndexInternal(i);
        const int points = man->getNumContacts();
        if (points == 0) continue;
        Collider* a = Collider::FromBullet(man->getBody0());
        Collider* b = Collider::FromBullet(man->getBody1());
        if (!a || !b || !a->inWorld_ || !b->inWorld_) continue;
        // A manifold can hold points that are still apart, so only distances of zero or less
        // count. With 0.01, -0.02 and -0.05 the first is passed over and the third wins.
        int deepest = -1;
        float depth = 0.0f;
        for (int p = 0; p < points; ++p) {
            const float d = man->getContactPoint(p).getDistance();
            if (d <= 0.0f && (deepest < 0 || d < depth)) {
                deepest = p;
                depth = d;
            }
        }
        if (deepest < 0) continue;
        const btManifoldPoint& cp = man->getContactPoint(deepest);
        Touch t;
        t.key = PairKey(a, b);
        t.a = a;
        t.b = b;
        t.trigger = a->isTrigger || b->isTrigger;
        t.point = bt::FromBt(cp.getPositionWorldOnB());
        t.normal = bt::FromBt(cp.m_normalWorldOnB);
        t.separation = depth;
        m.found.push_back(std::move(t));
    }
    // The order serves both the removal of repeated pairs and the merge below.
    std::sort(m.found.begin(), m.found.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    m.found.erase(std::unique(m.found.begin(), m.found.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                  m.found.end());

    // Compare with the last step: exits first, then enters.
    m.events.clear();
    // Walks two key-sorted lists together: with 2 and 5 before and 5 and 9 now, 2 exits, 5 stays
    // and 9 enters.
    size_t i = 0, j = 0;
    std::vector<Event> enters;
    while (i < m.touching.size() || j < m.found.size()) {
        if (j == m.found.size() || (i < m.touching.size() && m.touching[i].key < m.found[j].key)) {
            // An exit carries the contact as last seen, there being no current one.
            m.events.push_back({m.touching[i], false});
            ++i;
        } else if (i == m.touching.size() || m.found[j].key < m.touching[i].key) {
            enters.push_back({m.found[j], true});
            ++j;
        } else {
            // Still touching: keep the kind it entered with.
            m.found[j].trigger = m.touching[i].trigger;
            ++i;
            ++j;
        }
    }
    m.events.insert(m.events.end(), enters.begin(), enters.end());
    // Swapped before any callback, so AreTouching already answers for this step and Remove edits
    // the list the next step compares with.
    m.touching.swap(m.found);

    // Callbacks may enable, disable or destroy colliders: work on a copy.
    const auto events = std::move(m.events);
    m.events.clear();
    // Dispatch skips pairs whose colliders were destroyed by an earlier callback.
    for (const Event& e : events) Dispatch(e);
}

// Application::StartBackends passes over a null result, so a world already made by Get stays in
// use.
std::unique_ptr<Subsystem> PhysicsWorld::CreateBackend() {
    if (PhysicsWorld::Current()) return nullptr;  // already running
    return std::make_unique<PhysicsWorld>();
}

}  // namespace eng
