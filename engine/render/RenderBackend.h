#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/PlayerLoop.h"
#include "engine/platform/LaunchOptions.h"

namespace eng {

class RenderWindow;
class FrameRenderer;
class SdlInput;

// The windowed backend: pumps SDL events into Input and the application (pause, focus,
// quit), keeps Screen's size current and draws each frame with the frame renderer.
// Options: --window WxH, --fullscreen, --no-vsync, --no-shadows, --render-scale S|auto (the
// 3D view's size as a share of the window's, 0.25 to 1; auto, the default, is 1 on a GPU and
// less on a software rasteriser), --screenshot FILE --at-frame N (N counts rendered frames
// from 1), F12 saves into the data folder.
// A window someone watches shows each frame one frame late: the frame is drawn, and put on
// screen at the start of the next one, so the game's update runs while the rasteriser is
// still busy with the last picture (a software rasteriser otherwise keeps the main thread
// waiting for it twice a frame). Headless runs and the frames screenshots are taken of are
// put on screen as soon as they are drawn.
class RenderBackend : public Subsystem {
public:
    // The window's renderer, or the null one headless (or when no window can be had).
    static std::unique_ptr<Subsystem> Create();
    // Throws std::runtime_error when no window or GL context can be had.
    explicit RenderBackend(const LaunchOptions& options);
    ~RenderBackend() override;

    void PollEvents() override;
    void Render() override;
    void Shutdown() override;
    int Order() const override { return -1000; }

    FrameRenderer& renderer() { return *renderer_; }
    int framesRendered() const { return frames_; }
    // Saves the next rendered frame to `file`.
    void RequestScreenshot(const std::filesystem::path& file);
    // Draws only the frames a screenshot is taken of, as a minimised window does: for runs that
    // step many frames between pictures (the screenshot tests). Nothing drawn feeds back into play.
    void SetDrawOnlyScreenshots(bool only) { drawOnlyScreenshots_ = only; }

private:
    void UpdateSizes();
    // Puts the frame waiting to be shown on screen, if there is one.
    void ShowPending();
    void WindowEvent(const void* sdlEvent);

    std::unique_ptr<RenderWindow> window_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::filesystem::path screenshotFile_;
    int screenshotFrame_ = -1;
    std::filesystem::path pendingShot_;
    int frames_ = 0;
    bool minimized_ = false;
    bool drawOnlyScreenshots_ = false;
    bool pipelined_ = false;
    bool pending_ = false;
};

}  // namespace eng
