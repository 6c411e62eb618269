/*
 * Moves an upright capsule through the Bullet world by sweeping it, without any simulated body.
 * Move syncs the world, pushes the capsule out of overlaps, then goes up, sideways and down in
 * separate sweeps, and writes the resulting offset back to the transform. Mover does the geometry,
 * and Blockers decides for both its sweeps and its overlap tests which objects count. The flags
 * stored at the end of one Move feed the next one, because steps are climbed only if the previous
 * move ended grounded.
 */
#include "engine/physics/CharacterController.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {

// Each pass deals with one surface, so a corner needs several. Motion still left after the last
// pass is dropped.
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;

// Which colliders stop the controller: solid, enabled, on a colliding layer, not its own.
struct Blockers {
    const CharacterController* self = nullptr;
    const btCollisionObject* probe = nullptr;
    const btCollisionObject* ignore = nullptr;
    int mask = ~0;

    bool Blocks(const btCollisionObject* o) const {
        // `ignore` is set only by Recover, which must sweep away from the object it is still
        // overlapping.
        if (o == self->bulletObject() || o == probe || o == ignore) return false;
        const Collider* c = Collider::FromBullet(o);
        if (!c || c->isTrigger || !c->isActiveAndEnabled()) return false;
        if (!(mask & (1 << (c->gameObject()->layer & 31)))) return false;
        // Colliders on the controller's own object or below it in the hierarchy travel with it and
        // would otherwise block every move.
        return !c->transform()->IsChildOf(self->transform());
    }
};

// Without a hit the fraction stays 1, and normal and object carry no meaning.
struct SweepResult {
    bool hit = false;
    float fraction = 1.0f;
    Vector3 normal;
    const btCollisionObject* object = nullptr;
};

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, const Blockers& b)
        : ClosestConvexResultCallback(from, to), blockers_(b), dir_((to - from).normalized()) {}
    // Replaces Bullet's own group and mask test, so Blockers alone decides what the sweep can
    // meet.
    bool needsCollision(btBroadphaseProxy* p) const override {
        return blockers_.Blocks(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Bullet may report the normal in the hit object's space; it has to be in world space
        // before it is compared with the direction of travel.
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces we move away from or along do not stop us.
        if (n.dot(dir_) > btScalar(-1e-4)) return btScalar(1);
        // The base class records this hit as the closest so far. Hits rejected above skip it, so
        // they cannot hide a real obstacle further along.
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    const Blockers& blockers_;
    btVector3 dir_;
};

// Keeps only the deepest overlap among all reported contact points. With distances of -0.02 and
// -0.05, depth ends at 0.05 with the push and object of the second.
class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    explicit PenetrationCallback(const Blockers& b) : blockers_(b) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return blockers_.Blocks(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const float d = cp.getDistance();
        // Negative distance means overlap. Overlaps up to 0.0001 are treated as mere touching, so
        // Recover does not keep correcting rounding noise.
        if (d >= -1e-4f || -d <= depth) return 0;
        const bool probeIsA = w0->getCollisionObject() == blockers_.probe;
        depth = -d;
        // Bullet's normal points from B towards A. It is flipped when the probe is B, so that push
        // leads the probe out of the other object.
        push = bt::FromBt(probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
        other = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        return 0;
    }
    float depth = 0.0f;
    Vector3 push;
    const btCollisionObject* other = nullptr;

private:
    const Blockers& blockers_;
};

// One move of the capsule, in world space.
class Mover {
public:
    Mover(btCollisionWorld& w, btConvexShape& shape, Blockers& b, float skin, float minNormalY)
        : world_(w), shape_(shape), blockers_(b), skin_(skin), minNormalY_(minNormalY) {}

    SweepResult Sweep(const Vector3& from, const Vector3& to) const {
        SweepResult r;
        // A path shorter than about 1e-6 has no usable direction for the callback to normalise, so
        // it counts as free.
        if ((to - from).sqrMagnitude() < 1e-12f) return r;
        const btVector3 f = bt::ToBt(from), t = bt::ToBt(to);
        SweepCallback cb(f, t, blockers_);
        world_.convexSweepTest(&shape_, btTransform(btMatrix3x3::getIdentity(), f),
                               btTransform(btMatrix3x3::getIdentity(), t), cb);
        if (cb.hasHit()) {
            r.hit = true;
            r.fraction = cb.m_closestHitFraction;
            r.normal = bt::FromBt(cb.m_hitNormalWorld).normalized();
            r.object = cb.m_hitCollisionObject;
        }
        return r;
    }

    // Compares with the cosine of the slope limit. At 45 degrees the bound is about 0.707: a 30
    // degree slope (0.866) passes, a 60 degree one (0.5) does not.
    bool Walkable(const Vector3& n) const { return n.y >= minNormalY_ - 1e-4f; }

    // Moves towards target, sliding along what it hits. `ground` keeps walls from
    // lifting the capsule (side moves); the flags collect what was touched.
    Vector3 Slide(Vector3 pos, Vector3 target, bool sideways, CollisionFlags& flags, bool* landed = nullptr,
                  bool* steep = nullptr) const {
        for (int i = 0; i < kSlideIterations; ++i) {
            const Vector3 d = target - pos;
            const float len = d.magnitude();
            if (len < 1e-6f) break;
            const Vector3 dir = d / len;
            const SweepResult hit = Sweep(pos, target);
            if (!hit.hit) {
                pos = target;
                break;
            }
            // Cosine of the angle between the path and the surface normal. Backing off by skin /
            // facing leaves a gap of one skin measured straight out from the surface: with skin
            // 0.08 and 60 degrees, 0.16 along the path. The floor of 0.1 limits the back-off to
            // ten skins on grazing hits.
            const float facing = std::max(-Vector3::Dot(dir, hit.normal), 0.1f);
            pos = pos + dir * std::max(0.0f, hit.fraction * len - skin_ / facing);
            const bool walkable = Walkable(hit.normal);
            if (walkable) {
                flags |= CollisionFlags::Below;
                if (landed) *landed = true;
            } else if (hit.normal.y < -0.5f) {
                flags |= CollisionFlags::Above;
            } else {
                flags |= CollisionFlags::Sides;
                // An upward normal that is too steep to stand on; Move uses this to reject a step.
                if (steep && hit.normal.y > 0.0f) *steep = true;
            }
            Vector3 plane = hit.normal;
            if (sideways && !walkable) {
                // Flattening the normal turns a steep slope into a vertical wall, so the slide
                // gains no height from it. Walkable ground keeps its true normal, which is how
                // slopes are climbed. A normal with almost no horizontal part is used as it is.
                const Vector3 flat{hit.normal.x, 0.0f, hit.normal.z};
                if (flat.sqrMagnitude() > 1e-8f) plane = flat.normalized();
            }
            Vector3 rest = target - pos;
            // Removes the part of the remaining motion that points into the surface. A rest of (1,
            // 0, 0) against a normal of (-0.707, 0, 0.707) becomes (0.5, 0, 0.5).
            rest = rest - plane * Vector3::Dot(rest, plane);
            if (!sideways && walkable) break;  // standing on it: the fall ends here
            target = pos + rest;
        }
        return pos;
    }

    // Pushes the capsule out of solids it overlaps, never through another one.
    Vector3 Recover(Vector3 pos, btCollisionObject& probe) const {
        for (int i = 0; i < kRecoverIterations; ++i) {
            // The contact test reads the probe's own transform, so it must follow pos on every
            // pass.
            probe.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), bt::ToBt(pos)));
            PenetrationCallback cb(blockers_);
            world_.contactTest(&probe, cb);
            if (!cb.other) break;
            const Vector3 push = cb.push.normalized() * (cb.depth + skin_);
            if (push == Vector3::zero()) break;
            Blockers others = blockers_;
            // The push starts inside this object, so it is left out of the sweep while all other
            // blockers still count. The copy must outlive m, which holds a reference to it.
            others.ignore = cb.other;
            Mover m(world_, shape_, others, skin_, minNormalY_);
            const SweepResult hit = m.Sweep(pos, pos + push);
            const float len = push.magnitude();
            // If something stands in the way, the push ends one skin short of it, and the next
            // pass looks at the overlaps again.
            pos = pos + push.normalized() * (hit.hit ? std::max(0.0f, hit.fraction * len - skin_) : len);
        }
        return pos;
    }

private:
    btCollisionWorld& world_;
    btConvexShape& shape_;
    Blockers& blockers_;
    float skin_;
    float minNormalY_;
};

float ContactOffset() {
    // A negative value marks the offset as not read yet. Without a settings file it is 0.01.
    static float offset = -1.0f;
    if (offset < 0.0f) {
        offset = 0.01f;
        if (Resources::Find("PhysicsSettings.json"))
            if (const auto* s = Resources::Load<PhysicsSettings>("PhysicsSettings")) offset = s->contactOffset;
    }
    return offset;
}

}  // namespace

void CharacterController::Reflect(Fields& f) {
    Collider::Reflect(f);
    f("height", height);
    f("radius", radius);
    f("slopeLimit", slopeLimit);
    f("stepOffset", stepOffset);
    f("skinWidth", skinWidth);
    f("minMoveDistance", minMoveDistance);
}

void CharacterController::WorldSize(float& r, float& h) const {
    CapsuleCollider::WorldSize(radius, height, 1, CurrentAbsScale(), r, h);
}

Vector3 CharacterController::WorldCenter() const { return transform()->TransformPoint(center); }

void CharacterController::WorldPose(Vector3& position, Quaternion& rotation) const {
    position = WorldCenter();
    rotation = Quaternion::identity();  // the capsule stays upright
}

Collider::ShapeKey CharacterController::Key() const {
    float r = 0, h = 0;
    CapsuleCollider::WorldSize(radius, height, 1, AbsScale(), r, h);
    // skinWidth is part of the key because BuildShape grows the capsule by it. AbsScale matches
    // the scale BuildShape uses.
    return {r, h, skinWidth, center.x, center.y, center.z, 0, 0};
}

std::unique_ptr<btCollisionShape> CharacterController::BuildShape() const {
    // The contact capsule reaches past the skin, so whatever the controller stops at counts as touched.
    float r = 0, h = 0;
    CapsuleCollider::WorldSize(radius, height, 1, AbsScale(), r, h);
    const float grow = std::max(skinWidth, 0.0f) + ContactOffset();
    // Growing only the radius extends the capsule equally in every direction, since the straight
    // part stays the same. The defaults at scale 1 and an offset of 0.01 give radius 0.59 and a
    // straight part of 1.
    return std::make_unique<btCapsuleShape>(r + grow, h - 2.0f * r);
}

Bounds CharacterController::bounds() const {
    float r = 0, h = 0;
    WorldSize(r, h);
    // The box covers the plain capsule without the skin. Object rotation plays no part because the
    // capsule stays upright.
    return Bounds(WorldCenter(), Vector3{2.0f * r, h, 2.0f * r});
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    // The flags and velocity of the last successful call stay as they were.
    if (!isActiveAndEnabled()) {
        Debug::LogError("CharacterController.Move called on inactive controller");
        return CollisionFlags::None;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    // Colliders moved by code since the last sync must reach Bullet first, or the sweeps would
    // test their old places.
    world.SyncTransforms();
    btCollisionWorld& bw = *world.bulletWorld();

    float r = 0, h = 0;
    WorldSize(r, h);
    // Sweeps use the true size, not the grown contact shape from BuildShape; the skin is kept by
    // stopping short instead.
    btCapsuleShape shape(r, h - 2.0f * r);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    Blockers blockers;
    blockers.self = this;
    blockers.probe = &probe;
    blockers.mask = Physics::GetLayerCollisionMask(gameObject()->layer);
    const float skin = std::max(skinWidth, 1e-3f);
    const float minNormalY = std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    Mover mover(bw, shape, blockers, skin, minNormalY);

    const Vector3 start = WorldCenter();
    // Reads the flags of the previous Move, so it must come before collisionFlags_ is overwritten
    // below.
    const bool wasGrounded = isGrounded();
    // Runs even when motion is below minMoveDistance, so a call with zero motion still resolves
    // overlaps.
    Vector3 pos = mover.Recover(start, probe);
    CollisionFlags flags = CollisionFlags::None;

    if (motion.magnitude() >= minMoveDistance) {
        const Vector3 side{motion.x, 0.0f, motion.z};
        const float up = std::max(motion.y, 0.0f);
        const float down = std::max(-motion.y, 0.0f);
        const Vector3 origin = pos;
        // Both tries start from origin and replace flags as a whole, so nothing from a rejected
        // step leaks into the result.
        auto attempt = [&](float step, bool& steep) {
            CollisionFlags f = CollisionFlags::None;
            Vector3 p = origin;
            // Up: the move's own rise, or the step.
            float rise = up + step;
            float stepped = 0.0f;
            if (rise > 0.0f) {
                const Vector3 top = p + Vector3::up() * rise;
                const SweepResult hit = mover.Sweep(p, top);
                const float got = hit.hit ? std::max(0.0f, hit.fraction * rise - skin) : rise;
                // Bumping the head while lifting for a step is not reported, only while the motion
                // itself goes up.
                if (hit.hit && up > 0.0f) f |= CollisionFlags::Above;
                p = p + Vector3::up() * got;
                // Only the height really gained is taken back on the way down. With a step of 0.3,
                // a ceiling met after 0.25 and skin 0.08, the capsule rises 0.17 and drops 0.17
                // plus the move's own fall.
                stepped = std::min(step, got);
            }
            // Sideways.
            p = mover.Slide(p, p + side, true, f, nullptr, &steep);
            // Down: the move's fall plus the step taken.
            const float drop = down + stepped;
            if (drop > 0.0f) {
                bool landed = false;
                bool steepGround = false;
                p = mover.Slide(p, p + Vector3::down() * drop, false, f, &landed, &steepGround);
                if (step > 0.0f && steepGround) steep = true;
            }
            flags = f;
            return p;
        };
        // No step in the air, during a jump or without sideways motion. Since up is 0 whenever
        // step is positive, the two never add up.
        const float step = (wasGrounded && up == 0.0f && side.sqrMagnitude() > 0.0f)
                               ? Mathf::Clamp(stepOffset, 0.0f, h)
                               : 0.0f;
        bool steep = false;
        pos = attempt(step, steep);
        // Steps do not lift the capsule onto steep ground.
        if (step > 0.0f && steep && pos.y > origin.y + 1e-3f) {
            bool ignored = false;
            // Repeats the whole move from origin without the lift, so the steep surface now acts
            // as a wall.
            pos = attempt(0.0f, ignored);
        }
    }

    const Vector3 delta = pos - start;
    // pos is the capsule's centre, which can lie away from the object's position, so only the
    // difference is applied.
    if (delta.sqrMagnitude() > 0.0f) transform()->SetPosition(transform()->position() + delta);
    // Must follow the transform change so that Bullet holds the new place before the next query.
    world.SyncOne(this);
    collisionFlags_ = flags;
    // Velocity comes from the distance really covered, including any push out of an overlap, not
    // from the requested motion. A zero time step gives zero instead of a division by zero.
    velocity_ = Time::deltaTime > 0.0f ? delta / Time::deltaTime : Vector3::zero();
    return flags;
}

}  // namespace eng
