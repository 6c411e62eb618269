#pragma once
#include <SDL.h>

#include <memory>
#include <string>

namespace eng {

// The SDL window with its GLES 3.0 context.
class RenderWindow {
public:
    struct Settings {
        int width = 720;
        int height = 1280;
        bool fullscreen = false;
        bool hidden = false;  // offscreen runs (screenshots, benchmarks)
        bool vsync = true;
        std::string title = "Obstacle Dash";
    };

    // Opens the window and makes its context current; throws std::runtime_error with SDL's
    // reason when it can't.
    explicit RenderWindow(const Settings& settings);
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;
    ~RenderWindow();

    // Parses "WxH" (e.g. "1080x1920"); false on anything else.
    static bool ParseSize(const std::string& text, int& width, int& height);

    void Swap();
    // Drawable size in pixels (larger than the window on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    uint32_t id() const { return SDL_GetWindowID(window_); }
    bool minimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }
    SDL_Window* sdl() const { return window_; }
    // The GL driver's name. A browser hides it behind "WebKit WebGL" unless asked for the real one.
    std::string rendererName() const;
    // The window was destroyed from outside (a window manager, `xdotool windowclose`): the game
    // should quit as if its close button had been pressed, and draw nothing more into it.
    static bool lost();
    // Asks the display whether the window still exists (once a frame, before drawing); false once lost.
    bool CheckAlive();

private:
    // Creates the window and its context; false with the reason when either fails.
    bool Open(const Settings& settings, Uint32 flags, std::string& why);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    // On X11: the connection and the window, to ask after it (unused elsewhere).
    [[maybe_unused]] void* xDisplay_ = nullptr;
    [[maybe_unused]] unsigned long xWindow_ = 0;
};

}  // namespace eng
