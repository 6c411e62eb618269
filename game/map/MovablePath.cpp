/*
 * Steps a cursor through a list of nodes. The cursor names the node last reached, with -1 standing
 * before the first, and NextNode settles what happens at an end before it moves on.
 */
#include "game/map/MovablePath.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

using eng::Vector3;

Vector3 MovablePath::NextNode() {
    if (positions.empty()) {
        eng::Debug::LogError("MovablePath has no nodes");
        return Vector3::zero();
    }
    if (EndPath()) {
        // A finished path that does not loop keeps returning its last node.
        if (!Loop) return positions[static_cast<size_t>(std::max(index, 0))];
        if (Inverse)
            Inversing = !Inversing;
        else
            index = -1;
    }
    // With three nodes on a ping-pong path, index 2 flips Inversing and steps to 1, so the end
    // node is not returned twice. On a round path the index was set to -1 and steps to 0.
    index += Inversing ? -1 : 1;
    // Keeps a single-node ping-pong path on index 0, where the step would otherwise leave the
    // list.
    index = std::clamp(index, 0, static_cast<int>(positions.size()) - 1);
    return positions[static_cast<size_t>(index)];
}

void MovablePath::SwapIfEnable() {
    if (!SwapRandom || !Inverse || positions.empty()) return;
    if (eng::Random::value() < 0.5f) {
        Inversing = !Inversing;
        // The cursor moves to the end the path now runs from. That node counts as reached, so
        // NextNode returns its neighbour.
        index = Inversing ? static_cast<int>(positions.size()) - 1 : 0;
    }
}

MovablePath MovablePath::Clone() const {
    MovablePath p(positions);
    p.Loop = Loop;
    p.Inverse = Inverse;
    p.index = index;
    return p;
}

MovablePath MovablePath::Reverse() const {
    std::vector<Vector3> r(positions.rbegin(), positions.rend());
    return MovablePath(std::move(r));
}

void MovablePath::SetStartPoint(const Vector3& position) {
    index = -1;
    for (size_t i = 0; i < positions.size(); ++i)
        if (positions[i] == position) {
            index = static_cast<int>(i);
            return;
        }
}

Vector3 MovablePath::GetStartPoint() const {
    if (positions.empty()) return Vector3::zero();
    return Inversing ? positions.back() : positions.front();
}
