#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {
class Button;
}

// The autopilot's hand on the screens: between runs it presses the buttons a player who
// never watches ads would press (play, bonus round, free reborn, restart, claim, close),
// each through the button itself once it has stood on screen for `delay` seconds.
class MenuPilot : public eng::Behaviour {
public:
    float delay = 1.0f;

    // The button to press now (view or dialog on top), or null.
    eng::Button* Choice() const;

    void Update() override;
    void Reflect(eng::Fields& f) override;

    // Per view name, the buttons in order of preference (paths under the view's object).
    static const std::vector<std::pair<std::string, std::vector<std::string>>>& Plan();

private:
    int _waitingFor = 0;  // instance id of the chosen button
    double _since = 0.0;  // unscaled time it was first chosen
};
