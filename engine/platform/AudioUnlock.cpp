#include "engine/platform/AudioUnlock.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__
// SDL keeps its contexts on Module.SDL2 (audioContext, and captureContext for input). The
// listeners stay until every context runs: a gesture before the audio opened changes nothing.
EM_JS(void, od_audio_unlock_install, (), {
    var events = ["touchend", "pointerup", "mousedown", "keydown"];
    var resume = function() {
        var sdl = Module["SDL2"];
        var contexts = sdl ? [sdl.audioContext, sdl.captureContext] : [];
        var waiting = false;
        contexts.forEach(function(ctx) {
            if (!ctx || ctx.state === "running" || ctx.state === "closed") return;
            waiting = true;
            ctx.resume().catch(function() {});
        });
        if (sdl && sdl.audioContext && !waiting) {
            events.forEach(function(name) { document.removeEventListener(name, resume, true); });
        }
    };
    events.forEach(function(name) { document.addEventListener(name, resume, true); });
});
#endif

void AudioUnlock::Install() {
#ifdef __EMSCRIPTEN__
    od_audio_unlock_install();
#endif
}

}  // namespace eng
