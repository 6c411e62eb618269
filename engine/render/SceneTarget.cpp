/*
 * Lets the 3D view be drawn into a texture and then spread over the window. Bind comes first: it
 * keeps the buffers while the size stays the same, rebuilds them when it changes, and tells
 * whether drawing goes offscreen. After a true result, StretchToWindow draws the colour texture
 * with one triangle. A zero GL name marks a buffer that doesn't exist, so Release can run whether
 * or not anything was allocated.
 */
#include "engine/render/SceneTarget.h"

#include "engine/core/Debug.h"
#include "engine/render/ShaderSources.h"

namespace eng {

SceneTarget::SceneTarget() {
    stretch_.Build("Stretch", ShaderSources::stretchVertex, ShaderSources::stretchFragment);
    textureUniform_ = stretch_.Uniform("uTexture");
    // Gets no attributes: the stretch draw asks for three vertices and passes no vertex data.
    glGenVertexArrays(1, &vao_);
}

SceneTarget::~SceneTarget() {
    Release();
    glDeleteVertexArrays(1, &vao_);
}

void SceneTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
    complete_ = false;
}

bool SceneTarget::Bind(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) {
        Release();
        // The size is stored even if the driver refuses the buffers, so the failure is neither
        // retried nor logged again until the size changes.
        width_ = width;
        height_ = height;
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        // This storage can't be resized once made, which is why a new size starts with Release.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!complete_) Debug::LogWarning("Offscreen scene target refused; drawing at full size");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, complete_ ? fbo_ : 0);
    return complete_;
}

void SceneTarget::StretchToWindow(int width, int height) {
    // Depth of the small target is not needed past this point.
    const GLenum depth = GL_DEPTH_ATTACHMENT;
    // Acts on the bound framebuffer, so it must come before the window's is bound.
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // These four states stay off on return; later drawing that needs one must enable it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // A cleared window lets the rasteriser skip reading back what the triangle overwrites.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // glClear obeys the write masks, so without this the window's depth could keep old values.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    stretch_.Use();
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthMask(GL_TRUE);
}

}  // namespace eng
