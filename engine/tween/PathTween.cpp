/*
 * Moves a Transform along straight legs or a smooth curve at even speed. Startup builds waypoints_
 * from the given points and measures them into lengths_, a running total with samples_ entries per
 * leg. Apply turns eased progress into a distance, which PointAtDistance looks up in that table
 * and LegPoint turns into a position, so positions make sense only after Startup. Updates that may
 * fire callbacks end in ReportWaypoints, which remembers the loop and vertex between frames.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace eng {

PathTween::PathTween(Transform* t, std::vector<Vector3> points, float duration, PathType type, bool closed, bool local)
    : Tween(duration), transform_(t), points_(std::move(points)), type_(type), closed_(closed), local_(local) {
    SetTarget(t);
}

PathTween* PathTween::OnWaypointChange(std::function<void(int)> cb) {
    onWaypoint_ = std::move(cb);
    return this;
}

PathTween* PathTween::SetLookAhead(bool lookAhead) {
    lookAhead_ = lookAhead;
    return this;
}

// The curve is measured once, in Startup, so a later change is ignored. The minimum of 1 keeps
// divisions by the sample count valid.
PathTween* PathTween::SetResolution(int samplesPerLeg) {
    if (!IsStarted()) resolution_ = std::max(1, samplesPerLeg);
    return this;
}

void PathTween::Startup() {
    Transform* t = transform_.get();
    const Vector3 start = local_ ? t->localPosition() : t->position();
    waypoints_.clear();
    waypoints_.reserve(points_.size() + 2);
    waypoints_.push_back(start);
    for (const Vector3& p : points_) waypoints_.push_back(IsRelative() ? start + p : p);
    if (closed_ && !points_.empty()) waypoints_.push_back(start);

    // One chord measures a straight leg exactly. With 3 legs at 10 samples, lengths_ gets 31
    // entries, and vertex v sits at index v * samples_.
    samples_ = type_ == PathType::Linear ? 1 : resolution_;
    const int legs = static_cast<int>(waypoints_.size()) - 1;
    lengths_.assign(1, 0.0f);
    lengths_.reserve(static_cast<size_t>(legs * samples_) + 1);
    for (int leg = 0; leg < legs; ++leg) {
        Vector3 prev = waypoints_[static_cast<size_t>(leg)];
        for (int j = 1; j <= samples_; ++j) {
            const Vector3 p = LegPoint(leg, static_cast<float>(j) / static_cast<float>(samples_));
            lengths_.push_back(lengths_.back() + Vector3::Distance(prev, p));
            prev = p;
        }
    }
    length_ = lengths_.back();
    lastLoop_ = 0;
    lastVertex_ = 0;
}

void PathTween::Rewound() {
    lastLoop_ = 0;
    lastVertex_ = 0;
}

Vector3 PathTween::LegPoint(int leg, float t) const {
    const int n = static_cast<int>(waypoints_.size());
    const Vector3& p1 = waypoints_[static_cast<size_t>(leg)];
    const Vector3& p2 = waypoints_[static_cast<size_t>(leg + 1)];
    // A leg between two equal points stays put (no loop out and back).
    if (type_ == PathType::Linear || p1 == p2) return Vector3::LerpUnclamped(p1, p2, t);
    // Neighbours: wrap round on a closed path, mirror the end legs on an open one.
    Vector3 p0;
    Vector3 p3;
    if (closed_ && n > 2) {
        // The last waypoint of a closed path repeats the first, so the neighbours across the seam
        // are n - 2 and 1, not the repeated point.
        p0 = leg > 0 ? waypoints_[static_cast<size_t>(leg - 1)] : waypoints_[static_cast<size_t>(n - 2)];
        p3 = leg + 2 < n ? waypoints_[static_cast<size_t>(leg + 2)] : waypoints_[1];
    } else {
        p0 = leg > 0 ? waypoints_[static_cast<size_t>(leg - 1)] : p1 * 2.0f - p2;
        p3 = leg + 2 < n ? waypoints_[static_cast<size_t>(leg + 2)] : p2 * 2.0f - p1;
    }
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// Finds the sample interval that holds s by binary search, then interpolates the curve parameter
// inside it, which evens out the speed.
Vector3 PathTween::PointAtDistance(float s) const {
    if (waypoints_.size() < 2 || length_ <= 0.0f) return waypoints_.empty() ? Vector3{} : waypoints_.back();
    s = Mathf::Clamp(s, 0.0f, length_);
    // First sample at or beyond s.
    const auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), s);
    // The search starts at index 1, so i - 1 exists even for s = 0.
    const size_t i = std::min(static_cast<size_t>(it - lengths_.begin()), lengths_.size() - 1);
    const float a = lengths_[i - 1];
    const float b = lengths_[i];
    // A first leg of no length makes a and b equal at s = 0; using 1 avoids dividing by zero.
    const float f = b > a ? (s - a) / (b - a) : 1.0f;
    // With 10 samples per leg, i = 13 and f = 0.5 give leg 1, j = 2 and a curve parameter of 0.25.
    const int leg = static_cast<int>((i - 1) / static_cast<size_t>(samples_));
    const int j = static_cast<int>((i - 1) % static_cast<size_t>(samples_));
    return LegPoint(leg, (static_cast<float>(j) + f) / static_cast<float>(samples_));
}

Vector3 PathTween::PointAt(float fraction) const { return PointAtDistance(fraction * length_); }

// Vertex 0 is the starting position, not a given point, so it goes unreported and the others shift
// down by one. False means the tween has been killed and the caller must stop.
bool PathTween::Report(int vertex) {
    if (vertex <= 0 || !onWaypoint_) return true;
    const int index = vertex - 1;
    return Fire([this, index] { onWaypoint_(index); });
}

void PathTween::ReportWaypoints(float s, int loop, bool forwardLoop) {
    const int last = static_cast<int>(waypoints_.size()) - 1;
    // Rounding can leave s just short of a vertex, so the tolerance grows with the path: 0.005 for
    // a length of 50.
    const float eps = 1e-4f * std::max(length_, 1.0f);
    auto vertexDistance = [this](int v) { return lengths_[static_cast<size_t>(v * samples_)]; };
    if (loop != lastLoop_) {
        // A new loop: points of the previous forward loop that a long frame skipped come first.
        const bool prevForward = GetLoopType() != LoopType::Yoyo || (lastLoop_ & 1) == 0;
        if (prevForward)
            for (int v = lastVertex_ + 1; v <= last; ++v)
                if (!Report(v)) return;
        lastLoop_ = loop;
        // The vertex a loop starts from counts as passed, so a Yoyo turn doesn't report the end
        // point twice.
        lastVertex_ = forwardLoop ? 0 : last;
    }
    if (forwardLoop) {
        // lastVertex_ only climbs within a forward loop, so an ease that swings back over a point
        // doesn't report it again, and a long frame reports what it crossed in order.
        while (lastVertex_ < last && vertexDistance(lastVertex_ + 1) <= s + eps) {
            ++lastVertex_;
            if (!Report(lastVertex_)) return;
        }
    } else {
        while (lastVertex_ > 0 && vertexDistance(lastVertex_ - 1) >= s - eps) {
            --lastVertex_;
            if (!Report(lastVertex_)) return;
        }
    }
}

void PathTween::Apply(float eased, int loop) {
    Transform* t = transform_.get();
    if (!t || waypoints_.empty()) return;
    const float s = Mathf::Clamp(eased, 0.0f, 1.0f) * length_;
    Vector3 pos = PointAtDistance(s);
    const int inc = IncrementalLoops(loop);
    // Each counted loop shifts the path by its end-to-end vector: from 0 to 10 with inc = 2 adds
    // 20. A closed path ends where it began, so its shift is zero.
    const Vector3 offset = (waypoints_.back() - waypoints_.front()) * static_cast<float>(inc);
    pos += offset;
    if (local_) {
        t->SetLocalPosition(pos);
    } else {
        t->SetPosition(pos);
    }
    const bool forwardLoop = GetLoopType() != LoopType::Yoyo || (loop & 1) == 0;
    if (lookAhead_ && length_ > 0.0f) {
        const float step = std::max(length_ * 0.01f, 1e-3f);
        Vector3 dir = forwardLoop ? PointAtDistance(s + step) - PointAtDistance(s) : PointAtDistance(s - step) - PointAtDistance(s);
        if (dir.sqrMagnitude() < 1e-12f)  // at the far end: keep the heading of the last stretch
            dir = forwardLoop ? PointAtDistance(s) - PointAtDistance(s - step) : PointAtDistance(s) - PointAtDistance(s + step);
        if (dir.sqrMagnitude() > 1e-12f) {
            const Quaternion q = Quaternion::LookRotation(dir.normalized());
            if (local_) {
                t->SetLocalRotation(q);
            } else {
                t->SetRotation(q);
            }
        }
    }
    if (firing()) {
        ReportWaypoints(s, loop, forwardLoop);
    } else {
        lastLoop_ = loop;
    }
}

}  // namespace eng
