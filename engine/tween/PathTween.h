#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/PathType.h"
#include "engine/tween/Tween.h"

namespace eng {

// Moves a transform from where it stands through a list of points, on straight legs or
// on a Catmull-Rom curve that passes through every point, at constant speed along the
// curve (the ease shapes the overall progress). A closed path ends back at the start.
//
// OnWaypointChange(i) reports each point as it is reached: i indexes the given points;
// on a closed path, arriving back at the start reports points.size().
class PathTween : public Tween {
public:
    PathTween* OnWaypointChange(std::function<void(int)> cb);
    // Turns the transform to face along the path while it moves.
    PathTween* SetLookAhead(bool lookAhead);
    // Samples per leg for measuring the curve (default 10).
    PathTween* SetResolution(int samplesPerLeg);

    PathType type() const { return type_; }
    bool closed() const { return closed_; }
    // The points given (as world or local positions; relative ones as given).
    const std::vector<Vector3>& points() const { return points_; }
    // Valid once started: the start, the points, and the start again when closed.
    const std::vector<Vector3>& waypoints() const { return waypoints_; }
    float length() const { return length_; }
    // The position at a fraction of the path's length (0 = start, 1 = end); valid once started.
    Vector3 PointAt(float fraction) const;

protected:
    friend class TweenManager;
    PathTween(Transform* t, std::vector<Vector3> points, float duration, PathType type, bool closed, bool local);

    void Startup() override;
    void Apply(float eased, int loop) override;
    bool TargetAlive() const override {
        return transform_.get() && (TargetIs(transform_.raw()) || Tween::TargetAlive());
    }
    void Rewound() override;

private:
    Vector3 LegPoint(int leg, float t) const;
    Vector3 PointAtDistance(float s) const;
    // Reports the waypoints passed between the last update and distance s.
    void ReportWaypoints(float s, int loop, bool forwardLoop);
    bool Report(int vertex);

    Ref<Transform> transform_;
    std::vector<Vector3> points_;
    std::vector<Vector3> waypoints_;
    std::vector<float> lengths_;  // cumulative length at each sample
    std::function<void(int)> onWaypoint_;
    PathType type_;
    bool closed_;
    bool local_;
    bool lookAhead_ = false;
    int resolution_ = 10;
    int samples_ = 1;  // samples per leg actually used
    float length_ = 0.0f;
    int lastLoop_ = 0;
    int lastVertex_ = 0;
};

}  // namespace eng
