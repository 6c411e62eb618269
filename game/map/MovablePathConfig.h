#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "game/map/MovablePath.h"

// A route authored as marker objects; becomes a MovablePath of their world positions.
class MovablePathConfig : public eng::Behaviour {
public:
    bool round = true;
    bool swapRandom = false;
    std::vector<eng::Ref<eng::Transform>> points;
    eng::Color color = eng::Color::yellow();

    // Built once from where the points stand, then the same path every time.
    std::shared_ptr<MovablePath> ToMovablePath();
    // The guide the editor draws: consecutive points, closed when round; none below two points.
    std::vector<std::pair<eng::Vector3, eng::Vector3>> GuideSegments() const;

    void Reflect(eng::Fields& f) override;

private:
    std::shared_ptr<MovablePath> path_;  // the cached path
};
