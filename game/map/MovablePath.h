#pragma once
#include <vector>

#include "engine/math/Vector3.h"

// A route: world positions with a cursor that runs forwards, loops back to the start
// or turns round at the ends (ping-pong).
class MovablePath {
public:
    std::vector<eng::Vector3> positions;
    bool Loop = false;
    bool Inverse = false;
    bool SwapRandom = false;
    bool Inversing = false;
    int index = -1;

    MovablePath() = default;
    explicit MovablePath(std::vector<eng::Vector3> nodes) : positions(std::move(nodes)) {}

    bool Empty() const { return positions.empty(); }
    bool EndPath() const { return index == (Inversing ? 0 : static_cast<int>(positions.size()) - 1); }

    void Reset() { index = -1; }
    // The next node to go to; an empty path has none and gives the origin (logged).
    eng::Vector3 NextNode();
    // On a ping-pong path, turns round at random half of the time.
    void SwapIfEnable();
    // Same nodes, Loop, Inverse and cursor; SwapRandom and Inversing start cleared.
    MovablePath Clone() const;
    void Append(const eng::Vector3& position) { positions.push_back(position); }
    void Append(const std::vector<eng::Vector3>& more) { positions.insert(positions.end(), more.begin(), more.end()); }
    // The nodes in reverse order; flags are not copied.
    MovablePath Reverse() const;
    // Puts the cursor on the first node equal to position (-1 if none).
    void SetStartPoint(const eng::Vector3& position);
    // The first node, or the last one when running backwards.
    eng::Vector3 GetStartPoint() const;
};
