#pragma once
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/map/MovablePath.h"

namespace eng {
class Tween;
}
class RollingController;

// Moves its object along a path, node to node in straight lines at a constant speed,
// one tween per leg; optionally rolling like a ball on the way.
class MovablePathHandler : public eng::Behaviour {
public:
    float speed = 6.0f;
    std::function<void()> OnEndPath;
    std::function<void()> OnEndNode;
    std::shared_ptr<MovablePath> Path;
    bool Moving = false;
    bool RollEnabled = false;
    float OffsetY = 0.0f;

    // Runs a copy of `path` from its stored cursor; the caller's path never advances.
    void MoveWithPath(const MovablePath& path, std::function<void()> onEndPath, std::function<void()> onEndNode);
    void Stop();
    // A single move to `position` at `speed`, then `cb`; independent of any path.
    void MoveTo(const eng::Vector3& position, std::function<void()> cb);

    RollingController* GetRollingController();
    eng::Tween* moveTween() const;
    const MovablePath& runningPath() const { return clone_; }

    void Reflect(eng::Fields& f) override;
    void OnDestroy() override;

private:
    void RunLeg();

    MovablePath clone_;
    eng::Ref<eng::Tween> moveTween_;
    eng::Ref<RollingController> _rollingController;
};
