#pragma once

namespace eng {

// Browsers keep a page's sound off until the player touches, clicks or presses a key. SDL opens
// its audio context at start, suspended; the first gesture on the page resumes it (and any that
// is made later), so music and effects start with the player's first touch.
class AudioUnlock {
public:
    // Listens for the first gesture (browser only; nothing elsewhere).
    static void Install();
};

}  // namespace eng
