/*
 * Holds the shared physics settings and answers ray and sphere queries. Settings load on first
 * use, and the setters refilter the current world after a layer change. Queries sync transforms
 * first, let Bullet find candidates, and use Queryable to filter by layer, trigger and enabled
 * state. All the ray functions go through Cast, which turns Bullet's fractions into distances and
 * points.
 */
#include "engine/physics/Physics.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {

struct PhysicsState {
    bool loaded = false;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    uint32_t masks[32];
    // All bits set means that every layer collides with every other until a pair is switched off.
    PhysicsState() { std::fill(std::begin(masks), std::end(masks), ~0u); }
};

PhysicsState& PhysicsShared() {
    static PhysicsState s;
    // A function-local static, so the reset hook is enrolled once, on the first access to the
    // state.
    [[maybe_unused]] static const bool enrolled = GlobalState::Enrol("Physics", &Physics::ResetSettings, GlobalState::Engine);
    return s;
}

void SetPair(int a, int b, bool collide) {
    // Numbers outside 0 to 31 are dropped silently, as they would be invalid both as array index
    // and as shift.
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& m = PhysicsShared().masks;
    const uint32_t ba = 1u << static_cast<unsigned>(a), bb = 1u << static_cast<unsigned>(b);
    if (collide) {
        // Both directions are changed together, so a reader needs to look at only one of them.
        // Switching off 8 and 9 clears bit 9 in m[8] and bit 8 in m[9].
        m[a] |= bb;
        m[b] |= ba;
    } else {
        m[a] &= ~bb;
        m[b] &= ~ba;
    }
}

// A collider a query may report.
bool Queryable(const btCollisionObject* o, int layerMask, bool triggers) {
    const Collider* c = Collider::FromBullet(o);
    if (!c || !c->isActiveAndEnabled()) return false;
    if (!triggers && c->isTrigger) return false;
    // The & 31 keeps the shift within the width of an int.
    return (layerMask & (1 << (c->gameObject()->layer & 31))) != 0;
}

class RayAll : public btCollisionWorld::RayResultCallback {
public:
    RayAll(int mask, bool triggers) : mask_(mask), triggers_(triggers) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return Queryable(static_cast<const btCollisionObject*>(p->m_clientObject), mask_, triggers_);
    }
    // Bullet can call this several times for one object, for example once per triangle of a mesh.
    // The return value tells it how much of the ray is still of interest: 1 keeps the full length
    // so that farther colliders are found, while closest mode shortens the ray to the nearest hit.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Hit h;
        h.fraction = r.m_hitFraction;
        h.object = r.m_collisionObject;
        h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // One entry per collider: the nearest.
        auto it = std::find_if(hits.begin(), hits.end(), [&](const Hit& x) { return x.object == h.object; });
        if (it == hits.end())
            hits.push_back(h);
        else if (h.fraction < it->fraction)
            *it = h;
        if (!closest_) return btScalar(1);
        m_closestHitFraction = std::min(m_closestHitFraction, h.fraction);
        return m_closestHitFraction;
    }
    void SetClosest(bool c) { closest_ = c; }

    struct Hit {
        float fraction;
        const btCollisionObject* object;
        btVector3 normal;
    };
    std::vector<Hit> hits;

private:
    int mask_;
    bool triggers_;
    bool closest_ = false;
};

std::vector<RaycastHit> Cast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                             QueryTriggerInteraction q, bool closestOnly) {
    std::vector<RaycastHit> out;
    const Vector3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return out;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncTransforms();
    // Bullet needs a finite segment.
    const float len = std::min(maxDistance, 1.0e6f);
    const btVector3 from = bt::ToBt(origin), to = bt::ToBt(origin + dir * len);
    // Trigger handling is settled once per cast, before Bullet starts to call back.
    RayAll cb(layerMask, Physics::HitsTriggers(q));
    cb.SetClosest(closestOnly);
    w.bulletWorld()->rayTest(from, to, cb);
    // Bullet reports hits in the order it visits objects, not by distance. Closest mode depends on
    // the sort too, since a farther object may have been recorded before the nearest one.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (const auto& h : cb.hits) {
        RaycastHit r;
        // Fractions refer to the capped length, not to maxDistance. With len 10, a fraction of
        // 0.25 is a distance of 2.5.
        r.distance = h.fraction * len;
        r.point = origin + dir * r.distance;
        r.normal = bt::FromBt(h.normal).normalized();
        r.collider = Collider::FromBullet(h.object);
        out.push_back(r);
        if (closestOnly) break;
    }
    return out;
}

}  // namespace

void Physics::EnsureSettings() {
    PhysicsState& st = PhysicsShared();
    if (st.loaded) return;
    // Set before loading, so a missing or unreadable file is not tried again on each call, and a
    // nested call returns at once.
    st.loaded = true;
    if (!Resources::Find("PhysicsSettings.json")) return;  // engine defaults
    const PhysicsSettings* ps = Resources::Load<PhysicsSettings>("PhysicsSettings");
    if (!ps) return;
    st.gravity = ps->gravity;
    Time::fixedDeltaTime = ps->fixedTimestep;
    // Names must be registered before the loop below, which looks the ignored pairs up by name.
    for (const auto& [layer, name] : ps->layers) LayerMask::SetLayerName(layer, name);
    for (const auto& pair : ps->ignoreCollisions)
        SetPair(LayerMask::NameToLayer(pair[0]), LayerMask::NameToLayer(pair[1]), false);
}

void Physics::ResetSettings() {
    // A fresh state has loaded = false, which is what makes EnsureSettings read the file again.
    // The world is refiltered last, once the new masks are in place.
    PhysicsShared() = PhysicsState{};
    EnsureSettings();
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RefilterAll();
}

Vector3 Physics::gravity() {
    EnsureSettings();
    return PhysicsShared().gravity;
}

void Physics::SetGravity(const Vector3& g) {
    // Loading first matters: otherwise a later first load would overwrite the value set here.
    EnsureSettings();
    PhysicsShared().gravity = g;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // As in SetGravity, the file's settings go in first so that this change is applied on top of
    // them.
    EnsureSettings();
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError("IgnoreLayerCollision: layer numbers must be between 0 and 31");
        return;
    }
    SetPair(layer1, layer2, !ignore);
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RefilterAll();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    EnsureSettings();
    // Invalid layers are reported as not ignored, while GetLayerCollisionMask below gives them an
    // empty mask.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return (PhysicsShared().masks[layer1] & (1u << static_cast<unsigned>(layer2))) == 0;
}

// Bit n of the result is set when the layer collides with layer n. CharacterController::Move uses
// it to choose its blockers.
int Physics::GetLayerCollisionMask(int layer) {
    EnsureSettings();
    if (layer < 0 || layer > 31) return 0;
    return static_cast<int>(PhysicsShared().masks[layer]);
}

bool Physics::HitsTriggers(QueryTriggerInteraction q) {
    // An explicit choice by the caller wins; the global switch counts only for UseGlobal.
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    auto hits = Cast(origin, direction, maxDistance, layerMask, q, true);
    // On a miss, hit keeps whatever the caller had in it.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    return !Cast(origin, direction, maxDistance, layerMask, q, true).empty();
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    // Gives one entry per collider, nearest first.
    return Cast(ray.origin, ray.direction, maxDistance, layerMask, q, false);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncTransforms();
    // The lower limit keeps the sphere from collapsing for zero or negative radii, so such a call
    // acts as a point test.
    btSphereShape shape(std::max(radius, 1e-4f));
    // The probe lives on the stack and is not added to the world; contactTest only compares it
    // with what is there.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), bt::ToBt(center)));
    struct Cb : btCollisionWorld::ContactResultCallback {
        int mask;
        bool triggers;
        const btCollisionObject* self;
        std::vector<Collider*>* out;
        bool needsCollision(btBroadphaseProxy* p) const override {
            const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            return o != self && Queryable(o, mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // A positive distance means near but apart; exact touching counts as overlap.
            if (cp.getDistance() > 0.0f) return 0;
            // The probe can be on either side of the pair, so the other side is taken.
            const btCollisionObject* o = w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
            Collider* c = Collider::FromBullet(o);
            // One collider can yield several contact points but is listed once. The list is in no
            // particular order.
            if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    } cb;
    cb.mask = layerMask;
    cb.triggers = HitsTriggers(q);
    cb.self = &probe;
    cb.out = &out;
    w.bulletWorld()->contactTest(&probe, cb);
    return out;
}

void Physics::SyncTransforms() {
    // Without a current world there is nothing to sync, and the call does nothing.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

}  // namespace eng
