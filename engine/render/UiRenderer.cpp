/*
 * Draws a UI list into the bound framebuffer: one upload of all vertices and indices, then a draw
 * call for each batch that can show, in list order so later ones land on top. Both programs use
 * the same vertex layout, so switching between them leaves the VAO alone. A limit, such as
 * UiLayer's damage, confines every batch through the scissor. Drawing leaves depth testing,
 * culling and blending off and depth writes on.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/GpuResources.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

namespace eng {

UiRenderer::UiRenderer() {
    default_.Build("UI/Default", ShaderSources::uiVertex, ShaderSources::uiFragment);
    grayscale_.Build("UI/Grayscale", ShaderSources::uiVertex, ShaderSources::uiFragment, "#define GRAYSCALE 1");
    defaultScreen_ = default_.Uniform("uScreen");
    defaultTexture_ = default_.Uniform("uTexture");
    grayScreen_ = grayscale_.Uniform("uScreen");
    grayTexture_ = grayscale_.Uniform("uTexture");
    defaultTextured_ = default_.Uniform("uTextured");
    grayTextured_ = grayscale_.Uniform("uTextured");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // The VAO stores this binding, so binding vao_ brings the indices back. It doesn't store
    // GL_ARRAY_BUFFER, which Draw therefore binds itself before uploading.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so colour bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
}

void UiRenderer::Draw(const UiDrawList& list, int width, int height, GpuResources& gpu, const Rect* limit) {
    if (list.batches.empty() || list.indices.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    const size_t vbytes = list.vertices.size() * sizeof(UiVertex);
    if (vbytes > vertexCapacity_) {
        // At least doubles, so a slowly growing UI seldom reallocates: from 1000 bytes, a need of
        // 1200 gives 2000 and a need of 5000 gives 5000.
        vertexCapacity_ = std::max(vbytes, vertexCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.vertices.data());
    const size_t ibytes = list.indices.size() * sizeof(uint32_t);
    if (ibytes > indexCapacity_) {
        indexCapacity_ = std::max(ibytes, indexCapacity_ * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), list.indices.data());

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one: half coverage on transparent black stores 0.5.
    // GL_SRC_ALPHA would store 0.25, and UiLayer::Composite would let too much of the frame
    // through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (GlShader* s : {&default_, &grayscale_}) {
        s->Use();
        glUniform2f(s == &default_ ? defaultScreen_ : grayScreen_, static_cast<float>(width), static_cast<float>(height));
        glUniform1i(s == &default_ ? defaultTexture_ : grayTexture_, 0);
    }
    // The loop above leaves grayscale_ in use; this must match its last entry, or the first batch
    // could run with the wrong program.
    const GlShader* bound = &grayscale_;
    bool scissor = false;
    for (const UiBatch& b : list.batches) {
        if (b.indexCount == 0) continue;
        if (b.clipped || limit) {
            float x0 = 0.0f, y0 = 0.0f, x1 = static_cast<float>(width), y1 = static_cast<float>(height);
            if (b.clipped) {
                // Scissor boxes are whole pixels, so the clip is rounded outward: 10.4 to 20.2
                // becomes 10 to 21.
                x0 = std::floor(b.clip.x), y0 = std::floor(b.clip.y);
                x1 = std::ceil(b.clip.x + b.clip.width), y1 = std::ceil(b.clip.y + b.clip.height);
            }
            if (limit) {
                x0 = std::max(x0, limit->x), y0 = std::max(y0, limit->y);
                x1 = std::min(x1, limit->x + limit->width), y1 = std::min(y1, limit->y + limit->height);
            }
            if (x1 <= x0 || y1 <= y0) continue;  // nothing of it shows
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
        } else if (scissor) {
            // Otherwise the box of an earlier batch would cut this one as well.
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        const GlShader* want = b.shader == UiShader::Grayscale ? &grayscale_ : &default_;
        if (want != bound) {
            want->Use();
            bound = want;
        }
        // Null and the shared white texture both count as untextured, which saves the bind and the
        // lookup in gpu.
        const bool textured = b.texture && b.texture != Texture::White();
        glUniform1f(bound == &default_ ? defaultTextured_ : grayTextured_, textured ? 1.0f : 0.0f);
        if (textured) glBindTexture(GL_TEXTURE_2D, gpu.Get(*b.texture));
        // With an index buffer bound, the last argument is a byte offset: firstIndex 6 starts at
        // byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace eng
