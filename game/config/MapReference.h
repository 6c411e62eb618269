#pragma once
#include <string>

class GameConfig;
class MapConfig;

// A map as people name it on the command line: its id, its position in the play list (from 1,
// as --list-maps shows), its name (case and spaces aside: "lava lane", "LavaLane") or its
// prefab's file name ("Map3").
class MapReference {
public:
    // The map meant, or null when none matches. An id wins over a position.
    static const MapConfig* Find(const GameConfig& config, const std::string& reference);
};
