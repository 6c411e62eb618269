#pragma once
#include <string>

namespace eng {

// A few facts about the running game, published to the page as window.obstacleDash (a frozen
// copy, replaced at each change) for the browser test and for anyone looking at a session:
// the view on screen, the balance, the content errors, whether the saves are kept. It only
// reports: nothing the page writes there reaches the game. Off the browser nothing is published.
class PageState {
public:
    static void Set(const std::string& key, const std::string& text);
    static void Set(const std::string& key, double number);
    static void Set(const std::string& key, bool flag);
    // What the page gets: one JSON object.
    static std::string Json();
    static void Reset();
};

}  // namespace eng
