#pragma once
#include <GLES3/gl3.h>

#include "engine/render/GlShader.h"

namespace eng {

// An offscreen colour and depth buffer the 3D view is drawn into at a reduced size, then
// stretched over the window with linear filtering (the UI is drawn after, at full size).
// Needs a current GLES 3.0 context.
class SceneTarget {
public:
    SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    ~SceneTarget();

    // (Re)allocates for `width`×`height` when that differs from now and binds it for drawing.
    // False (and the window's framebuffer bound) when the driver refuses the buffers.
    bool Bind(int width, int height);
    // Stretches the whole target over (0, 0)–(width, height) of the window's framebuffer and
    // leaves that bound. Drawn as a textured triangle: a framebuffer blit between formats
    // takes a slow path on software rasterisers.
    void StretchToWindow(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();

    GlShader stretch_;
    GLint textureUniform_ = -1;
    GLuint vao_ = 0;
    GLuint fbo_ = 0;
    GLuint color_ = 0;  // texture, sampled when stretching
    GLuint depth_ = 0;  // renderbuffer
    int width_ = 0;
    int height_ = 0;
    bool complete_ = false;
};

}  // namespace eng
