#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {
class GameObject;
}

// Where every live hazard of a map will be over the next moments, on the ground plane.
// Paths, speeds and spin rates are fixed once a hazard runs, so the forecast replays them:
// a path mover walks its remaining nodes at its speed, a spinner keeps turning at its rate.
class HazardForecast {
public:
    // The character's body from its feet on the floor to the top of its head.
    static constexpr float kFeet = 0.02f;
    static constexpr float kHead = 1.9f;

    // A footprint on the ground plane (x, z): a rectangle with axes u, w and half sizes,
    // or a disc (round) of radius hu.
    struct Shape {
        eng::Vector2 c;
        eng::Vector2 u{1.0f, 0.0f};
        eng::Vector2 w{0.0f, 1.0f};
        float hu = 0.5f;
        float hw = 0.5f;
        bool round = false;
        // Its height span: a barrier sunk below the floor or a bar above the head touches nothing.
        float bottom = -1e9f;
        float top = 1e9f;

        bool ReachesBody() const { return top > kFeet && bottom < kHead; }

        // Distance from p to the footprint's edge; negative inside.
        float Distance(eng::Vector2 p) const;
        // Where a disc of `radius` at p ends up when the footprint is solid: pushed out along the
        // nearest edge, as the character controller slides along a wall.
        eng::Vector2 PushOut(eng::Vector2 p, float radius) const;
    };

    // The footprints of the solid walls under root (solid boxes standing above the floor that
    // are neither hazards nor the ground), at their places now.
    static std::vector<Shape> Walls(eng::GameObject* root);

    // Samples `steps` + 1 moments, `dt` apart, starting now, for every live hazard under root.
    void Capture(eng::GameObject* root, float dt, int steps);
    // The smallest distance from p to any hazard at sample k that reaches the body's height
    // (a large value when none).
    float Clearance(eng::Vector2 p, int k) const;
    // Drops hazards that stay farther than `range` from p during the whole forecast.
    void KeepNear(eng::Vector2 p, float range);

    int steps() const { return steps_; }
    float dt() const { return dt_; }
    size_t size() const { return tracks_.size(); }
    const std::vector<Shape>& track(size_t i) const { return tracks_[i]; }

    static eng::Vector2 Flat(const eng::Vector3& v) { return {v.x, v.z}; }
    // Turns a ground-plane vector by a yaw in degrees (yaw +90 takes +z to +x).
    static eng::Vector2 Yaw(eng::Vector2 v, float degrees);

private:
    std::vector<std::vector<Shape>> tracks_;
    float dt_ = 0.05f;
    int steps_ = 0;
};
