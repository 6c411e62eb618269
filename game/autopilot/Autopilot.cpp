#include "game/autopilot/Autopilot.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/characters/CharacterInputHandler.h"
#include "game/characters/MainCharacter.h"
#include "game/map/BotRoute.h"
#include "game/map/EndArea.h"
#include "game/flow/MapLoader.h"
#include "game/map/StartPoint.h"

using eng::Vector2;

namespace {

constexpr std::array<float, 7> kTurns{0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 100.0f, -100.0f};
// Lines beside the route, as shares of the corridor's free half width.
constexpr std::array<float, 4> kOffsets{-1.0f, -0.5f, 0.5f, 1.0f};

float HeadingOf(Vector2 d) { return std::atan2(d.x, d.y) * eng::Mathf::Rad2Deg; }
Vector2 Along(float heading) {
    const float r = heading * eng::Mathf::Deg2Rad;
    return {std::sin(r), std::cos(r)};
}

}  // namespace

void Autopilot::Reflect(eng::Fields& f) {
    StickPilot::Reflect(f);
    f("horizon", horizon);
    f("step", step);
    f("commit", commit);
    f("margin", margin);
    f("radius", radius);
    f("lookAhead", lookAhead);
}

float Autopilot::Heading(const Action& a, Vector2 q, float s) const {
    const float ahead = a.kind == 1 ? -lookAhead : lookAhead;
    Vector2 target = _route.PointAt(s + ahead);
    if (a.offset != 0.0f) {
        // Beside the route: in narrow lanes the gap past a hazard is often off the middle line.
        const Vector2 dir = _route.DirectionAt(s + ahead);
        target = target + Vector2{dir.y, -dir.x} * a.offset;
    }
    const Vector2 d = target - q;
    return HeadingOf(d) + a.turn;
}

bool Autopilot::Advance(const Action& a, Vector2& q, int& seg, float& s, float& lateral, int k, float speed) const {
    if (a.kind == 2) return false;
    Vector2 next = q + Along(Heading(a, q, s)) * (speed * step);
    // The character slides along walls instead of passing through them.
    for (const auto& wall : _near) next = wall.PushOut(next, radius);
    int nextSeg = seg;
    float nextLateral = 0.0f;
    const float nextS = _route.Project(next, nextSeg, nextLateral);
    // Edging holds still wherever the step ahead is not clear yet: it walks up to a closed
    // gate and goes the moment it opens.
    if (a.kind == 3 &&
        (_forecast.Clearance(next, k) - radius - margin < 0.0f || nextLateral > _route.width() - radius))
        return false;
    q = next;
    seg = nextSeg;
    lateral = nextLateral;
    s = nextS;
    return true;
}

float Autopilot::Score(const Action& first, const Action& then, Vector2 p, float speed) const {
    const int steps = _forecast.steps();
    Vector2 q = p;
    int seg = _seg;
    float lateral = 0.0f;
    // One projection per step: where q stands on the route serves the next heading too.
    float s = _route.Project(q, seg, lateral);
    float nearest = std::numeric_limits<float>::max();
    float arrived = -1.0f;
    for (int k = 1; k <= steps; ++k) {
        const float t = step * static_cast<float>(k);
        const Action& a = t <= commit + 1e-4f ? first : then;
        Advance(a, q, seg, s, lateral, k, speed);
        const float clear = _forecast.Clearance(q, k) - radius - margin;
        if (clear < 0.0f || lateral > _route.width() - radius) return -1000.0f + t;
        nearest = std::min(nearest, clear);
        // At the end of the route, sooner is better.
        if (arrived < 0.0f && s >= _route.length() - 0.5f) arrived = t;
    }
    const float early = arrived < 0.0f ? 0.0f : (horizon - arrived) * speed;
    return s + early - 0.1f * lateral + 0.3f * std::min(nearest, 1.0f);
}

Vector2 Autopilot::Steer() {
    MapLoader* loader = RunToSteer();
    if (!loader) return {};
    MainCharacter* character = loader->MainCharacter.get();
    eng::GameObject* map = loader->mapObject.get();
    CharacterInputHandler* input = character->InputHandler();

    if (_routeFor != map->GetInstanceID()) {
        _routeFor = map->GetInstanceID();
        _seg = 0;
        _walls = HazardForecast::Walls(map);
        if (auto* r = map->GetComponentInChildren<BotRoute>(); r && r->points.size() >= 2) {
            _route = RouteLine(r->WorldPoints(), r->width);
        } else {
            // No authored route: straight from the start to the end area.
            _route = RouteLine({loader->startPoint ? loader->startPoint->transform()->position() : eng::Vector3{},
                                loader->endArea ? loader->endArea->transform()->position() : eng::Vector3{}},
                               3.0f);
        }
    }
    const Vector2 p = HazardForecast::Flat(character->transform()->position());
    _near.clear();
    for (const auto& wall : _walls)
        if (wall.Distance(p) < input->Speed * horizon + radius + 1.0f) _near.push_back(wall);
    float lateral = 0.0f;
    float s = _route.Project(p, _seg, lateral);
    // Far off the segments around the last one: the run restarted (reset, reborn, bonus round).
    if (lateral > _route.width() + 1.0f) {
        _seg = _route.NearestSegment(p);
        s = _route.Project(p, _seg, lateral);
    }

    const int steps = static_cast<int>(std::lround(horizon / step));
    _forecast.Capture(map, step, steps);
    _forecast.KeepNear(p, input->Speed * horizon + radius + margin + 1.0f);

    std::vector<Action> actions;
    for (float turn : kTurns) actions.push_back({turn, 0});
    const float room = std::max(0.0f, _route.width() - radius - 0.15f);
    for (float share : kOffsets) actions.push_back({0.0f, 0, share * room});
    actions.push_back({0.0f, 1});
    actions.push_back({0.0f, 2});
    actions.push_back({0.0f, 3});

    float best = -std::numeric_limits<float>::max();
    const Action* pick = &actions.front();
    for (const Action& a : actions)
        for (const Action& b : actions) {
            const float score = Score(a, b, p, input->Speed);
            if (score > best + 1e-3f) {
                best = score;
                pick = &a;
            }
        }
    // Edging that holds on its first step stands still now.
    Vector2 q = p;
    int seg = _seg;
    float qs = s, ql = lateral;
    if (!Advance(*pick, q, seg, qs, ql, 1, input->Speed)) return {};
    const float heading = Heading(*pick, p, s);
    return Along(heading - StickYaw(character));
}
