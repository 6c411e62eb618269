#pragma once
#include <string>

#include "engine/math/Vector2.h"

namespace eng {
class GameObject;
}

// The game's words for --script runs (see InputScript for the language). Paths may start
// at a view or dialog by its name ("Mainmenu/Container/PlayButton", "LuckySpin/SpinButton").
//   tap PATH                      finds the UI object and taps the centre of its rectangle
//   autopilot on|off              the bot holds the stick
//   seek hazard|off               the stick pushes toward the nearest hazard (to lose on purpose)
//   screenshot FILE               the next frame as a PNG (a log line when there is no renderer)
//   ad close                      closes the full-screen ad once its countdown allows
// Values:  view (the current view's name), ad ("none", else the network on screen;
//          headless adds "rewarded" or "interstitial"), text PATH (the label of an object or of its first
//          text below it), balance CURRENCY, prize name|amount|gold (the lucky spin's last prize),
//          events SERVICE NAME (events of that name in the service's analytics outbox on disk)
// States:  open DIALOG, closed DIALOG, checkpoint (one was reached in this run)
class ScriptCommands {
public:
    // Adds the words to the script table, beside the language's own (RegisterDevtools does it;
    // tests may call it again).
    static void Register();
    // The view or dialog of that name, shown or not.
    static eng::GameObject* FindScreen(const std::string& name);
    // The centre of an active UI object that takes taps there, or why it can't be tapped.
    static bool LocateTapTarget(const std::string& path, eng::Vector2& point, std::string& why);
};
