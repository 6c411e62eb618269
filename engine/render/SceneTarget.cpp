#include "engine/render/SceneTarget.h"

#include "engine/core/Debug.h"

namespace eng {

SceneTarget::~SceneTarget() { Release(); }

void SceneTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
    complete_ = false;
}

bool SceneTarget::Bind(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) {
        Release();
        width_ = width;
        height_ = height;
        // No alpha: the window (a browser's canvas above all) must not show through the 3D.
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!complete_) Debug::LogWarning("Offscreen scene target refused; drawing at full size");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, complete_ ? fbo_ : 0);
    return complete_;
}

void SceneTarget::BlitToWindow(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The blit covers the window: a tiler need not load what was there.
    const GLenum window[2] = {GL_COLOR, GL_DEPTH};
    glInvalidateFramebuffer(GL_DRAW_FRAMEBUFFER, 2, window);
    glDisable(GL_SCISSOR_TEST);  // the scissor would cut the blit too
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Drawn again from scratch next frame: nothing of it to store.
    const GLenum color = GL_COLOR_ATTACHMENT0;
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 1, &color);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng
