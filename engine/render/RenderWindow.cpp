#include "engine/render/RenderWindow.h"

#include <GLES3/gl3.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Debug.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif
#ifdef OD_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace eng {

namespace {

#ifndef __EMSCRIPTEN__
// The GL driver keeps its per-process state in its own globals; unloading it when the last
// window closes would drop that state on the floor (and a later window would load it all
// again). Every library mapped once a context exists stays mapped for the process.
void KeepDriverLoaded() {
    static bool done = false;
    if (done) return;
    done = true;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#endif

std::atomic<bool> g_lost{false};

#ifdef OD_HAVE_X11
// Xlib's own handler ends the process at the first call that names a window someone else
// destroyed, before anything is saved. A vanished window is a close instead; nothing else an
// X server reports here is worth dying for either.
int OnXError(Display*, XErrorEvent* e) {
    if (e->error_code == BadWindow || e->error_code == BadDrawable) g_lost = true;
    return 0;
}

// The display went away with our connection (`xdotool windowkill`, a server that ended): Xlib
// would exit(1) on the spot, unsaved and with the engine mid-frame. Returning marks the
// connection dead instead; the game then quits as for a destroyed window.
int OnXConnectionError(Display*) { return 0; }
void OnXConnectionLost(Display*, void*) { g_lost = true; }
#endif

}  // namespace

bool RenderWindow::lost() { return g_lost; }

// Writes width and height only on success, so a caller's defaults survive a refusal. "1080x1920"
// splits at index 4 into "1080" and "1920"; "x720" and "720x" fail because one side is empty.
bool RenderWindow::ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    const std::string ws = text.substr(0, x), hs = text.substr(x + 1);
    for (const std::string* s : {&ws, &hs})
        for (char c : *s)
            if (c < '0' || c > '9') return false;
    // At most five digits keeps atoi within int; a value such as 99999 then fails the range check
    // below.
    if (ws.size() > 5 || hs.size() > 5) return false;
    const int w = std::atoi(ws.c_str()), h = std::atoi(hs.c_str());
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

RenderWindow::RenderWindow(const Settings& settings) {
    Settings s = settings;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas (the viewport, or a column of it in landscape); the window
    // takes that size rather than a desktop one.
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS && cssWidth >= 16 &&
        cssHeight >= 16) {
        s.width = static_cast<int>(cssWidth);
        s.height = static_cast<int>(cssHeight);
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("no video: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // On X11 the context comes through EGL: the GLX software loader reads a destroyed window's
    // size from uninitialised memory and resizes the back buffer to it mid-frame, and the
    // rasteriser threads then write past it. GLX stays the fallback (and $SDL_VIDEO_X11_FORCE_EGL=0
    // still chooses it).
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    std::string why;
    if (!Open(s, flags, why)) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::string(driver) != "x11" || !SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0") || !Open(s, flags, why)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error(why);
        }
        Debug::LogWarning("No EGL context on X11; using GLX");
    }
    SDL_GL_MakeCurrent(window_, context_);
#ifndef __EMSCRIPTEN__
    KeepDriverLoaded();
#endif
    g_lost = false;
#ifdef OD_HAVE_X11
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(window_, &wm) && wm.subsystem == SDL_SYSWM_X11) {
        xDisplay_ = wm.info.x11.display;
        xWindow_ = wm.info.x11.window;
        XSetErrorHandler(&OnXError);
        XSetIOErrorHandler(&OnXConnectionError);
        XSetIOErrorExitHandler(static_cast<Display*>(xDisplay_), &OnXConnectionLost, nullptr);
    }
#endif
#ifndef __EMSCRIPTEN__
    // In the browser the animation frame is the display's refresh already.
    if (SDL_GL_SetSwapInterval(s.vsync ? 1 : 0) != 0 && s.vsync) Debug::LogWarning("Vsync is not available");
#endif
}

bool RenderWindow::Open(const Settings& s, Uint32 flags, std::string& why) {
    window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!window_) {
        why = std::string("can't open the window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        why = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    return true;
}

bool RenderWindow::CheckAlive() {
#ifdef OD_HAVE_X11
    // A round trip: the error handler hears of a window that is gone before the driver draws into it.
    XWindowAttributes attributes;
    if (xDisplay_ && !g_lost && !XGetWindowAttributes(static_cast<Display*>(xDisplay_), xWindow_, &attributes)) g_lost = true;
#endif
    return !g_lost;
}

RenderWindow::~RenderWindow() {
    // A window destroyed from outside is not touched again: the driver would draw into garbage.
    if (g_lost) return;
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string RenderWindow::rendererName() const {
#ifdef __EMSCRIPTEN__
    char* unmasked = reinterpret_cast<char*>(EM_ASM_INT({
        var gl = GLctx;
        var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
        var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "";
        return name ? stringToNewUTF8(name) : 0;
    }));
    if (unmasked) {
        std::string name = unmasked;
        std::free(unmasked);
        return name;
    }
#endif
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

void RenderWindow::Swap() { SDL_GL_SwapWindow(window_); }
void RenderWindow::DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }
void RenderWindow::WindowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

}  // namespace eng
