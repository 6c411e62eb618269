#pragma once
#include <string>

namespace eng {

// A few facts about the running game, published to the page as window.obstacleDash (a frozen
// copy, replaced at most once a frame by Publish) for the browser test and for anyone looking at a session:
// the view on screen, the balance, the content errors, whether the saves are kept. It only
// reports: nothing the page writes there reaches the game. Off the browser nothing is published.
class PageState {
public:
    static void Set(const std::string& key, const std::string& text);
    static void Set(const std::string& key, double number);
    static void Set(const std::string& key, bool flag);
    // Hands the page what changed since the last call (the character moves every frame: one copy
    // a frame, not one per fact).
    static void Publish();
    // What the page gets: one JSON object.
    static std::string Json();
    static void Reset();
};

}  // namespace eng
