#pragma once
#include <memory>

#include "engine/core/PlayerLoop.h"

namespace eng {

// The page's own events in the browser. A hidden tab (visibilitychange) pauses and saves as
// going to the background does, and resumes when shown: the browser stops the frames of a
// hidden page and may discard it, so the save happens at once, from the event. Its frame hook
// keeps the page's facts (PageState) current. Off the browser the backend is not made.
class PageEvents {
public:
    // The "page" backend: listens to the page and publishes its state (browser only; null elsewhere).
    static std::unique_ptr<Subsystem> CreateBackend();
    // What hiding or showing the page does: pause, save the preferences and copy the saves to
    // the page's storage; resume on showing. The page's event calls it.
    static void OnHidden(bool hidden);
    // The facts a frame publishes: frame count, content errors, whether saves are stored.
    static void PublishFrame();
};

}  // namespace eng
