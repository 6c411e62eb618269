#include "engine/render/RenderBackend.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/ScreenshotWriter.h"

namespace eng {

namespace {
// A renderer whose window was destroyed from outside: never deleted, but kept reachable (the
// process is on its way out, and deleting it would drive GL into the vanished drawable).
FrameRenderer* g_abandoned = nullptr;
}  // namespace

RenderBackend::RenderBackend(const LaunchOptions& options) {
    RenderWindow::Settings s;
    if (options.Has("window") && !RenderWindow::ParseSize(options.Get("window"), s.width, s.height))
        throw std::invalid_argument("--window wants WIDTHxHEIGHT, not \"" + options.Get("window") + "\"");
    // By default ("auto") the 3D view is drawn smaller on a software rasteriser and scaled up;
    // the UI is drawn over it at full size either way.
    const bool autoScale = !options.Has("render-scale") || options.Get("render-scale") == "auto";
    const double scale = autoScale ? 0.0 : options.GetDouble("render-scale", 1.0);
    if (options.Has("render-scale") && !autoScale && !(scale >= FrameRenderer::kMinRenderScale && scale <= 1.0))
        throw std::invalid_argument("--render-scale wants a number from 0.25 to 1, not \"" + options.Get("render-scale") + "\"");
    s.fullscreen = options.Has("fullscreen");
    s.vsync = !options.Has("no-vsync");
    s.title = Application::productName();
    // Headless screenshots render without a display.
    s.hidden = options.headless();
#ifdef __EMSCRIPTEN__
    // The browser shows the canvas itself once the frame's callback returns: nothing to overlap.
    pipelined_ = false;
#else
    pipelined_ = !options.headless();
#endif
    if (options.headless()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        s.vsync = false;
    }
    window_ = std::make_unique<RenderWindow>(s);
    renderer_ = std::make_unique<FrameRenderer>();
    renderer_->shadowsEnabled = !options.Has("no-shadows");
    renderer_->renderScale = scale > 0.0 ? static_cast<float>(scale)
                                         : FrameRenderer::DefaultRenderScale(window_->rendererName().c_str());
    input_ = std::make_unique<SdlInput>();
    if (!options.headless() && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) input_->OpenConnected();
    if (options.Has("screenshot")) {
        screenshotFile_ = options.Get("screenshot");
        screenshotFrame_ = options.GetInt("at-frame", 1);
    }
    UpdateSizes();
}

RenderBackend::~RenderBackend() { Shutdown(); }

void RenderBackend::Shutdown() {
    // GL objects go while the context still exists; a window destroyed from outside took the
    // drawable with it, and the driver must not be asked to flush into that.
    if (RenderWindow::lost()) {
        if (renderer_) g_abandoned = renderer_.release();
    } else {
        renderer_.reset();
    }
    if (input_) {
        input_->CloseAll();
        input_.reset();
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    window_.reset();
}

void RenderBackend::UpdateSizes() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    window_->DrawableSize(pw, ph);
    window_->WindowSize(ww, wh);
    // A drawable of zero size keeps the last usable Screen size, so later layout and drawing don't
    // get a zero.
    if (pw > 0 && ph > 0) {
        Screen::width = pw;
        Screen::height = ph;
    }
    // Pixels per window unit, scaled from a base of 96: a 2160 pixel drawable in a 1080 wide
    // window gives 192.
    Screen::dpi = ww > 0 ? 96.0f * static_cast<float>(pw) / static_cast<float>(ww) : 96.0f;
    Screen::fullScreen = (SDL_GetWindowFlags(window_->sdl()) & SDL_WINDOW_FULLSCREEN) != 0;
    input_->SetSizes(ww, wh, pw, ph);
}

void RenderBackend::RequestScreenshot(const std::filesystem::path& file) { pendingShot_ = file; }

void RenderBackend::WindowEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateSizes(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            Application::SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            UpdateSizes();
            // Restoring the window doesn't end the pause by itself; the application must have the
            // focus too.
            Application::SetPaused(!Application::isFocused());
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Application::SetFocused(false);
            Application::SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::SetFocused(true);
            // The counterpart of the restore case: focus on a window that is still minimised
            // leaves the pause in place.
            if (!minimized_) Application::SetPaused(false);
            break;
        case SDL_WINDOWEVENT_CLOSE: Application::Quit(0); break;
        default: break;
    }
}

void RenderBackend::PollEvents() {
    // A lost window or display connection: nothing more to ask it (SDL's event pump would call into
    // the dead connection), only the quit with its save.
    if (!window_->CheckAlive()) {
        Application::Quit(0);
        return;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            Application::Quit(0);
        } else if (e.type == SDL_WINDOWEVENT) {
            WindowEvent(&e);
        } else {
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat)
                RequestScreenshot(ScreenshotWriter::NextFileName(Application::persistentDataPath()));
            input_->Handle(e);
        }
    }
}

void RenderBackend::ShowPending() {
    if (!pending_) return;
    pending_ = false;
    renderer_->Present();
    window_->Swap();
}

void RenderBackend::Render() {
    ++frames_;
    const bool shotDue = frames_ == screenshotFrame_;
    if (RenderWindow::lost()) return;
    ShowPending();
    // A minimised window draws nothing (but a screenshot still gets its frame).
    if ((minimized_ || drawOnlyScreenshots_) && !shotDue && pendingShot_.empty()) return;
    renderer_->Draw(Screen::width, Screen::height);
    // Straight into the window (full scale), the frame is there already: nothing to win.
    if (pipelined_ && !shotDue && pendingShot_.empty() && renderer_->drewOffscreen()) {
        glFlush();  // the rasteriser starts on it now
        pending_ = true;
        return;
    }
    renderer_->Present();
    if (shotDue) ScreenshotWriter::Capture(screenshotFile_, Screen::width, Screen::height);
    if (!pendingShot_.empty()) {
        ScreenshotWriter::Capture(pendingShot_, Screen::width, Screen::height);
        pendingShot_.clear();
    }
    window_->Swap();
}

std::unique_ptr<Subsystem> RenderBackend::Create() {
    const LaunchOptions& o = Application::options();
    if (o.headless() && !o.Has("screenshot")) return std::make_unique<NullRenderer>();
    try {
        return std::make_unique<RenderBackend>(o);
    } catch (const std::invalid_argument&) {
        throw;
    } catch (const std::exception& e) {
        // A player would sit before no window at all: say so and stop.
        if (!o.headless()) throw std::runtime_error(std::string("can't open a window (") + e.what() + ")");
        // A headless screenshot run still plays (and its UI still lays out) without a picture.
        Debug::LogError(std::string("No renderer: ") + e.what() + "; running without a window");
        return std::make_unique<NullRenderer>();
    }
}

}  // namespace eng
