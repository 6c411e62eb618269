#pragma once
#include <GLES3/gl3.h>

namespace eng {

// An offscreen colour and depth buffer the 3D view is drawn into at a reduced size, then
// blitted over the window with linear filtering (the UI is blended over it after, at full
// size). Needs a current GLES 3.0 context.
class SceneTarget {
public:
    SceneTarget() = default;
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    ~SceneTarget();

    // (Re)allocates for `width`×`height` when that differs from now and binds it for drawing.
    // False (and the window's framebuffer bound) when the driver refuses the buffers.
    bool Bind(int width, int height);
    // Scales the whole target over (0, 0)–(width, height) of the window's framebuffer, whose
    // old contents it replaces, and leaves that bound.
    void BlitToWindow(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();

    GLuint fbo_ = 0;
    GLuint color_ = 0;  // renderbuffers: only ever blitted from
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool complete_ = false;
};

}  // namespace eng
