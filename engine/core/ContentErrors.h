#pragma once
#include <cstddef>
#include <string>

namespace eng {

// The content errors the game met and carried on from (a map that would not build, a scene or an
// asset that would not load). Each is logged once, as it happens, and counted, so that a
// headless run or a map check that met one can fail instead of passing on a broken game.
// Counted even with the log switched off.
class ContentErrors {
public:
    static void Report(const std::string& message);
    static size_t Count();
    // The first one reported since the last Reset (the cause; later ones tend to follow from it).
    static const std::string& First();
    static void Reset();
};

}  // namespace eng
