#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

// Proves the map set: every map of the game configuration is loaded, its layout checked,
// and the autopilot plays it (normal and bonus play) with several seeds. The game runs
// it for --check-maps [--seeds 1,2,3] [--maps ID,ID] [--max-seconds S] (a run's time limit); --autoplay puts the autopilot into an ordinary run.
class MapChecker {
public:
    struct Run {
        std::string map;
        int mapId = 0;
        bool bonus = false;
        uint32_t seed = 0;
        bool finished = false;
        double seconds = 0.0;
        int diamonds = 0;
        int hits = 0;
        double buildMs = 0.0;  // wall time of the map's build
        std::string problem;
    };
    // What a benchmark records of each frame, in ms.
    struct FrameTimes {
        std::vector<double> wall;     // the whole frame
        std::vector<double> pilot;    // of which the autopilot's steering
        std::vector<double> mainCpu;  // the main thread's CPU time
    };

    // The layout faults of a built map (empty when sound).
    static std::vector<std::string> CheckLayout(eng::GameObject* map);

    // Boots the game headless in this process (saves go to a scratch folder); `frames`, when
    // given, gets the times of every boot frame.
    static bool Boot(double maxSeconds = 30.0, FrameTimes* frames = nullptr);
    // Plays one map with the autopilot from a fresh build; needs Boot first.
    // `frames`, when given, gets the times of every played frame.
    static Run Play(int mapId, bool bonus, uint32_t seed, double maxSeconds = 240.0, FrameTimes* frames = nullptr);
    // Every map (or the ids in `only`), both modes, every seed: prints the table; 0 when all pass.
    static int CheckAll(std::ostream& out, const std::vector<uint32_t>& seeds, const std::vector<int>& only = {});

    // --check-maps: runs the check and gives its exit code; --autoplay: the autopilot joins
    // the game as the main scene loads. -1 when the game should run as usual.
    static int HandleLaunchOptions();
};
