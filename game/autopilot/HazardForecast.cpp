/*
 * Predicts where a map's hazards will be over the next moments and tells how far a point is from
 * them. Capture reduces each active hazard's collider to a flat circle or box and stores one such
 * shape per time sample, moved by its path and turned by its spinner. KeepNear may then thin out
 * these tracks, and Clearance reads them, so Capture has to come first. Walls gathers the standing
 * boxes separately, as they need no samples, and the shapes' own Distance and PushOut do the
 * geometry.
 */
#include "game/autopilot/HazardForecast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/CollideDetector.h"
#include "game/map/MapObject.h"
#include "game/map/MovablePath.h"
#include "game/map/MovablePathHandler.h"
#include "game/map/Spinner.h"

using eng::Vector2;
using eng::Vector3;

namespace {

// Clearance gives this when no hazard counts at a sample.
constexpr float kFar = std::numeric_limits<float>::max();

// The footprint of a collider as it stands now; false for shapes we do not know.
bool Footprint(eng::Collider* col, HazardForecast::Shape& s) {
    eng::Transform* t = col->transform();
    const Vector3 scale = t->lossyScale();
    s.c = HazardForecast::Flat(t->TransformPoint(col->center));
    const eng::Bounds b = col->bounds();
    s.bottom = b.min().y;
    s.top = b.max().y;
    if (auto* box = dynamic_cast<eng::BoxCollider*>(col)) {
        Vector2 u = HazardForecast::Flat(t->right());
        Vector2 w = HazardForecast::Flat(t->forward());
        // A box tipped on its side still covers its full size on the ground.
        const float lu = std::max(u.magnitude(), 1e-4f);
        // The floor keeps the division below from dividing by zero when an axis points straight up
        // and its flat length is 0.
        const float lw = std::max(w.magnitude(), 1e-4f);
        s.u = u / lu;
        s.w = w / lw;
        // Half sizes come from the collider's size and scale, not from the flattened axes, so
        // tilting does not shrink them.
        s.hu = 0.5f * std::abs(box->size.x * scale.x);
        s.hw = 0.5f * std::abs(box->size.z * scale.z);
        s.round = false;
        return true;
    }
    // The largest axis scale is used for a sphere, so a stretched one is covered by the bigger
    // circle.
    const float m = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    if (auto* sphere = dynamic_cast<eng::SphereCollider*>(col)) {
        s.hu = sphere->radius * m;
        s.round = true;
        return true;
    }
    if (auto* capsule = dynamic_cast<eng::CapsuleCollider*>(col)) {
        // Upright (a post) it covers its radius; tipped over (a roller turning) up to its
        // full half length, by how far its axis leans from the vertical.
        const float r = capsule->radius * std::max(std::abs(scale.x), std::abs(scale.z));
        // A capsule is never shorter than its two round ends, so the half length is at least the
        // radius.
        const float half = std::max(0.5f * capsule->height * std::abs(scale.y), r);
        const Vector3 up = t->up();
        // This is the sine of the angle between the axis and the vertical: 0 upright, 1 lying
        // flat. With radius 0.5 and half length 2, a lean of 30 degrees gives 0.5 + 1.5 * 0.5 =
        // 1.25.
        const float lean = std::min(1.0f, std::sqrt(up.x * up.x + up.z * up.z) / std::max(up.magnitude(), 1e-4f));
        s.hu = r + (half - r) * lean;
        s.round = true;
        return true;
    }
    return false;
}

template <class T>
T* InParents(eng::Transform* t) {
    // The search starts at the transform itself, then climbs to the root.
    for (; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

// Offsets of a path mover from where it stands now, one per sample.
std::vector<Vector3> PathOffsets(MovablePathHandler* h, float dt, int steps) {
    // Entry 0 is the present, so there is one more entry than steps. A mover that is not under way
    // keeps all its offsets at zero.
    std::vector<Vector3> out(static_cast<size_t>(steps) + 1, Vector3::zero());
    // A local copy, so stepping through nodes here does not advance the handler's own index.
    MovablePath path = h->runningPath();
    if (!h->Moving || !h->moveTween() || path.Empty() || path.index < 0 || h->speed <= 0.0f) return out;
    const Vector3 lift{0.0f, h->OffsetY, 0.0f};
    const Vector3 start = h->transform()->position();
    Vector3 pos = start;
    Vector3 target = path.positions[static_cast<size_t>(path.index)] + lift;
    bool stopped = false;
    for (int k = 1; k <= steps; ++k) {
        // Distance to spend in this sample. At speed 2 and dt 0.05 it is 0.1: if the node is 0.04
        // away, the other 0.06 goes into the next leg.
        float left = h->speed * dt;
        // Legs of zero length cannot stall the walk.
        for (int guard = 0; left > 0.0f && !stopped && guard < 64; ++guard) {
            const Vector3 d = target - pos;
            const float len = d.magnitude();
            if (len > left) {
                pos = pos + d * (left / len);
                left = 0.0f;
                break;
            }
            pos = target;
            left -= len;
            // At the end of a path that does not loop the mover stays put, and the remaining
            // samples repeat its last offset.
            if (path.EndPath() && !path.Loop) {
                stopped = true;
                break;
            }
            target = path.NextNode() + lift;
        }
        out[static_cast<size_t>(k)] = pos - start;
    }
    return out;
}

}  // namespace

// Turns by heading, from y towards x: (0, 1) turned by 90 degrees becomes (1, 0).
Vector2 HazardForecast::Yaw(Vector2 v, float degrees) {
    const float r = degrees * eng::Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

// Signed distance to the edge, negative inside. For a box, the offset is measured along its own
// axes: with half sizes 1 and 2, a point 4 and 6 away from the centre is 3 and 4 outside, so the
// distance is 5. At the centre it is -1, the way to the nearest side.
float HazardForecast::Shape::Distance(Vector2 p) const {
    const Vector2 d = p - c;
    if (round) return d.magnitude() - hu;
    const float a = std::abs(d.x * u.x + d.y * u.y) - hu;
    const float b = std::abs(d.x * w.x + d.y * w.y) - hw;
    const float ox = std::max(a, 0.0f), oz = std::max(b, 0.0f);
    const float outside = std::sqrt(ox * ox + oz * oz);
    return outside > 0.0f ? outside : std::max(a, b);
}

// Returns the point moved out just far enough for a body of this radius to touch the shape, or
// unchanged when it is already clear.
Vector2 HazardForecast::Shape::PushOut(Vector2 p, float radius) const {
    const Vector2 d = p - c;
    if (round) {
        const float len = d.magnitude();
        if (len >= hu + radius) return p;
        // At the very centre there is no direction to push in, so a fixed one is taken.
        const Vector2 n = len > 1e-5f ? d / len : Vector2{1.0f, 0.0f};
        return c + n * (hu + radius);
    }
    const float a = d.x * u.x + d.y * u.y;
    const float b = d.x * w.x + d.y * w.y;
    const float ca = std::clamp(a, -hu, hu), cb = std::clamp(b, -hw, hw);
    // A point changed by clamping lies outside the box, and the clamped one is the nearest point
    // on it. The length below is then above zero, so dividing by it is possible.
    if (ca != a || cb != b) {
        const float oa = a - ca, ob = b - cb;
        const float len = std::sqrt(oa * oa + ob * ob);
        if (len >= radius) return p;
        const float k = radius / len;
        return c + u * (ca + oa * k) + w * (cb + ob * k);
    }
    // Inside: out through the nearest side.
    if (hu - std::abs(a) < hw - std::abs(b)) return c + u * (std::copysign(hu + radius, a)) + w * b;
    // copysign picks the side the point is already on, and the other coordinate stays as it was.
    return c + u * a + w * (std::copysign(hw + radius, b));
}

std::vector<HazardForecast::Shape> HazardForecast::Walls(eng::GameObject* root) {
    std::vector<Shape> out;
    if (!root) return out;
    for (auto* box : root->GetComponentsInChildren<eng::BoxCollider>()) {
        // Boxes under a MapObject are left out because Capture deals with those as hazards;
        // triggers do not block movement.
        if (box->isTrigger || !box->isActiveAndEnabled() || InParents<MapObject>(box->transform())) continue;
        const eng::Bounds b = box->bounds();
        // Ground tops sit at the floor; walls stand above it at the character's height.
        if (b.max().y < 0.3f || b.min().y > 1.5f) continue;
        Shape s;
        if (Footprint(box, s)) out.push_back(s);
    }
    return out;
}

void HazardForecast::Capture(eng::GameObject* root, float dt, int steps) {
    // Old tracks go before the root is checked, so a null root leaves an empty forecast.
    tracks_.clear();
    dt_ = dt;
    steps_ = steps;
    if (!root) return;
    for (MapObject* hazard : root->GetComponentsInChildren<MapObject>()) {
        if (!hazard->isActiveAndEnabled() || !hazard->GetActive()) continue;
        CollideDetector* detector = hazard->collideDetector.get();
        eng::Collider* col = detector ? detector->Collider() : nullptr;
        if (!col || !col->isActiveAndEnabled()) continue;
        Shape now;
        if (!Footprint(col, now)) continue;

        std::vector<Vector3> moved;
        // Stays empty for a hazard with no path mover above it, which skips the shift in the loop
        // below.
        if (auto* h = InParents<MovablePathHandler>(col->transform())) moved = PathOffsets(h, dt, steps);
        Spinner* spinner = InParents<Spinner>(col->transform());
        // Only the turn about the vertical axis is followed, in degrees per second.
        const float rate = spinner && spinner->isActiveAndEnabled() ? spinner->rate().y : 0.0f;
        const Vector2 pivot = spinner ? Flat(spinner->transform()->position()) : Vector2{};

        // Starts every sample as the present shape, so size, and whatever does not move, needs no
        // further work.
        std::vector<Shape> track(static_cast<size_t>(steps) + 1, now);
        for (int k = 0; k <= steps; ++k) {
            Shape& s = track[static_cast<size_t>(k)];
            if (rate != 0.0f) {
                // The angle is counted from the present shape, not from the sample before, so
                // rounding does not build up. A rate of 90 with dt 0.05 gives 45 degrees at sample
                // 10.
                const float a = rate * dt * static_cast<float>(k);
                s.c = pivot + Yaw(now.c - pivot, a);
                s.u = Yaw(now.u, a);
                s.w = Yaw(now.w, a);
            }
            if (!moved.empty()) {
                const Vector3 m = moved[static_cast<size_t>(k)];
                // The path shift is added after the turn, because the pivot was taken at its
                // present position.
                s.c = s.c + Flat(m);
                s.bottom += m.y;
                s.top += m.y;
            }
        }
        tracks_.push_back(std::move(track));
    }
}

void HazardForecast::KeepNear(Vector2 p, float range) {
    std::erase_if(tracks_, [&](const std::vector<Shape>& track) {
        // A track is dropped only when it is out of range at every sample, so a hazard that is far
        // away now but on its way here stays.
        return std::all_of(track.begin(), track.end(), [&](const Shape& s) { return s.Distance(p) > range; });
    });
}

float HazardForecast::Clearance(Vector2 p, int k) const {
    float best = kFar;
    // A sample beyond the forecast reads the last one, and a negative one reads the present.
    const auto i = static_cast<size_t>(std::clamp(k, 0, steps_));
    // Shapes that fail the height test at this sample are passed over, so a hazard may count at
    // some samples and not at others.
    for (const auto& track : tracks_)
        if (track[i].ReachesBody()) best = std::min(best, track[i].Distance(p));
    return best;
}
