#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

// Everything that lives for the whole process (engine statics, manager singletons, SDK stand-ins)
// enrols its reset here, and ResetAll() puts the process back as it started: tests call it between
// cases instead of keeping their own lists.
//
// Nothing enrols from a static initialiser. A global enrols on first use (the first time its state
// is touched, e.g. SingletonMono's per-class state, TweenManager::Instance), or from its library's
// registration function (eng::RegisterPlatform, RegisterFrameworkAudio, ...). The engine core's own
// statics are listed in GlobalState.cpp. Enrolling a name again is a no-op.
//
// Resets run by ascending order, then by name, so the sequence never depends on which test touched
// what first. The bands, and why they come in this order:
class GlobalState {
public:
    enum Order : int {
        Tweens = 100,    // kill tweens first: their callbacks reach into objects about to go
        Scenes = 200,    // destroy every scene and run the destroy queue; OnDestroy still sees live time,
                         // input and services, as it would in play
        Routines = 300,  // drop routines the destroyed behaviours left, then the player loop's lists
        Loop = 310,
        Time = 400,      // clocks only once nothing that reads them is left
        Clock = 410,
        Engine = 500,    // engine services and SDK stand-ins: input, UI pointers, audio, physics, ads ...
        Application = 590,  // last of the engine: stops its backends, forgets the data folder
        Framework = 700,    // framework statics (event tables and the like)
        Singletons = 800,   // manager singletons: their objects went with the scenes, their accessors open again
        Game = 900,         // game-wide statics
    };

    // Always true, so that a function-local static can enrol its global once:
    //   static const bool enrolled = GlobalState::Enrol("Input", &Input::Reset, GlobalState::Engine);
    static bool Enrol(const std::string& name, std::function<void()> reset, int order);
    static void ResetAll();

    // The enrolled names in reset order (for tests and diagnostics).
    static std::vector<std::string> Names();
};

}  // namespace eng
