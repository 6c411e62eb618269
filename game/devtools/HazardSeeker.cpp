#include "game/devtools/HazardSeeker.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/MainCharacter.h"
#include "game/flow/MapLoader.h"

eng::Vector2 HazardSeeker::Steer() {
    MapLoader* loader = RunToSteer();
    if (!loader) return {};
    MainCharacter* character = loader->MainCharacter.get();
    eng::GameObject* map = loader->mapObject.get();
    const eng::Vector2 p = HazardForecast::Flat(character->transform()->position());
    _forecast.Capture(map, 0.05f, 0);
    float best = std::numeric_limits<float>::max();
    size_t pick = SIZE_MAX;
    for (size_t i = 0; i < _forecast.size(); ++i) {
        if (_givenUp.count(i)) continue;
        if (const float d = _forecast.track(i).front().Distance(p); d < best) {
            best = d;
            pick = i;
        }
    }
    if (pick == SIZE_MAX) {
        _givenUp.clear();
        return {};
    }
    // Closing in on the target, or stuck in front of something that keeps us from it.
    if (pick != _target || best < _closest - 0.2f) {
        _target = pick;
        _closest = best;
        _since = 0.0f;
    } else if ((_since += eng::Time::deltaTime) > patience) {
        _givenUp.insert(pick);
        _target = SIZE_MAX;
    }
    const eng::Vector2 target = _forecast.track(pick).front().c;
    eng::Vector2 d = target - p;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length < 1e-3f) return {};
    d = {d.x / length, d.y / length};
    // The character turns the stick by the camera's yaw; undo it so the push points at the hazard.
    return HazardForecast::Yaw(d, -StickYaw(character));
}
