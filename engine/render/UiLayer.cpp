/*
 * Keeps the UI in an off-screen texture and blends that over the frame, so an unchanged UI isn't
 * drawn again. Update compares the new list with drawn_, narrows the redraw to a damage rectangle
 * when just vertices differ, and lets UiRenderer draw into the texture. FindCover then supplies
 * the spans of tiles that Composite blends. After an Update that drew, the layer's framebuffer is
 * still bound, so the target must be bound before Composite, which would otherwise read the
 * texture it is writing.
 */
#include "engine/render/UiLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture.h"
#include "engine/render/UiRenderer.h"

namespace eng {

// Compared as bytes: Vector2's own == allows a tolerance, and a moved quad must count.
static_assert(sizeof(UiVertex) == 5 * sizeof(float), "UiVertex has no padding");

UiLayer::UiLayer() {
    composite_.Build("UI/Layer", ShaderSources::uiCompositeVertex, ShaderSources::uiCompositeFragment);
    layerUniform_ = composite_.Uniform("uLayer");
    screenUniform_ = composite_.Uniform("uScreen");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &spans_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, spans_);
    glEnableVertexAttribArray(0);
    // The VAO remembers the buffer bound here, so FindCover can refill spans_ without setting up
    // the attribute again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

UiLayer::~UiLayer() {
    Release();
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &spans_);
}

void UiLayer::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    fbo_ = color_ = 0;
    // With the size at zero, the next Update of a real size builds the texture and framebuffer
    // anew.
    width_ = height_ = 0;
    complete_ = false;
}

// Vertex contents may differ, but not their count or the way triangles and batches use them.
// Damage relies on this: it reads the old and the new vertices through the same indices.
bool UiLayer::SameShape(const UiDrawList& list) const {
    if (list.vertices.size() != drawn_.vertices.size() || list.indices != drawn_.indices ||
        list.batches.size() != drawn_.batches.size())
        return false;
    for (size_t i = 0; i < list.batches.size(); ++i) {
        const UiBatch &a = list.batches[i], &b = drawn_.batches[i];
        if (a.texture != b.texture || a.shader != b.shader || a.clipped != b.clipped || a.firstIndex != b.firstIndex ||
            a.indexCount != b.indexCount)
            return false;
        if (a.clipped && (a.clip.x != b.clip.x || a.clip.y != b.clip.y || a.clip.width != b.clip.width || a.clip.height != b.clip.height))
            return false;
    }
    return true;
}

bool UiLayer::Damage(const UiDrawList& list, Rect& damage) const {
    float x0 = static_cast<float>(width_), y0 = static_cast<float>(height_), x1 = 0.0f, y1 = 0.0f;
    auto grow = [&](const UiBatch& b, const std::vector<UiVertex>& verts, size_t i) {
        float tx0 = verts[list.indices[i]].position.x, ty0 = verts[list.indices[i]].position.y, tx1 = tx0, ty1 = ty0;
        for (size_t k = 1; k < 3; ++k) {
            const Vector2 p = verts[list.indices[i + k]].position;
            tx0 = std::min(tx0, p.x), ty0 = std::min(ty0, p.y), tx1 = std::max(tx1, p.x), ty1 = std::max(ty1, p.y);
        }
        // What the clip hides can't show, so it doesn't enlarge the damage.
        if (b.clipped) {
            tx0 = std::max(tx0, b.clip.x), ty0 = std::max(ty0, b.clip.y);
            tx1 = std::min(tx1, b.clip.x + b.clip.width), ty1 = std::min(ty1, b.clip.y + b.clip.height);
        }
        if (tx1 <= tx0 || ty1 <= ty0) return;
        x0 = std::min(x0, tx0), y0 = std::min(y0, ty0), x1 = std::max(x1, tx1), y1 = std::max(y1, ty1);
    };
    auto changed = [&](uint32_t v) { return std::memcmp(&list.vertices[v], &drawn_.vertices[v], sizeof(UiVertex)) != 0; };
    for (const UiBatch& b : list.batches) {
        const size_t end = std::min<size_t>(size_t{b.firstIndex} + b.indexCount, list.indices.size());
        // A leftover of one or two indices is skipped, so each step has three to read.
        for (size_t i = b.firstIndex; i + 3 <= end; i += 3) {
            if (!changed(list.indices[i]) && !changed(list.indices[i + 1]) && !changed(list.indices[i + 2])) continue;
            // The old place must be cleared too, or the shape would leave a copy of itself behind.
            grow(b, drawn_.vertices, i);  // where it was
            grow(b, list.vertices, i);
        }
    }
    // Whole pixels: every pixel whose centre either shape may cover.
    x0 = std::max(0.0f, std::floor(x0)), y0 = std::max(0.0f, std::floor(y0));
    x1 = std::min(static_cast<float>(width_), std::ceil(x1)), y1 = std::min(static_cast<float>(height_), std::ceil(y1));
    if (x1 <= x0 || y1 <= y0) return false;
    damage = Rect::MinMaxRect(x0, y0, x1, y1);
    return true;
}

bool UiLayer::Update(const UiDrawList& list, int width, int height, UiRenderer& ui, GpuResources& gpu) {
    bool resized = false;
    if (width != width_ || height != height_) {
        Release();
        width_ = width;
        height_ = height;
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        // This storage can't be resized, which is why a new size starts with Release and a new
        // texture.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        // A refusal is remembered along with the size, so the attempt and its warning aren't
        // repeated until the size changes.
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!complete_) Debug::LogWarning("UI layer refused; drawing the UI every frame");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        resized = true;
    }
    // A picture drawn in place (a growing font atlas) changes the look without changing the list.
    scratch_.clear();
    for (const UiBatch& b : list.batches)
        scratch_.push_back(b.texture ? Picture{b.texture->GetInstanceID(), b.texture->version()} : Picture{0, 0});
    // The same shapes with some moved or recoloured (a marker following the player, a filling
    // bar, a fading panel): only the pixels they cover now or covered before are drawn again.
    Rect damage(0, 0, static_cast<float>(width_), static_cast<float>(height_));
    const bool partial = !resized && scratch_ == pictures_ && SameShape(list);
    // Nothing visible differs. drawn_ keeps the earlier list, which still describes the texture,
    // so later changes are measured against what was really drawn.
    if (partial && !Damage(list, damage)) return false;
    drawn_ = list;
    pictures_.swap(scratch_);
    lastDamage_ = damage;
    // The list counts as taken over even when nothing can be drawn into the layer; ready() tells
    // the caller to draw the UI straight.
    if (!complete_) return true;
    FindCover(list);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    // glClear obeys the colour mask and the scissor: the mask must be open for alpha to be reset,
    // and the scissor protects the pixels outside the damage.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(damage.x), static_cast<GLint>(damage.y), static_cast<GLsizei>(damage.width),
              static_cast<GLsizei>(damage.height));
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Blended onto transparent black, the usual blend leaves premultiplied colour with the
    // coverage in alpha: blending that over the frame gives what drawing straight onto it does.
    ui.Draw(list, width_, height_, gpu, partial ? &damage : nullptr);
    return true;
}

// Works with bounding boxes, so a tile may be marked though the triangle itself misses it. The
// whole list is scanned even after partial damage, because Composite blends every span, not just
// the redrawn ones.
void UiLayer::FindCover(const UiDrawList& list) {
    // Rounded up so a cut-off tile at the edge counts: 100 pixels need (100 + 31) / 32 = 4 tiles.
    const int cols = (width_ + kTile - 1) / kTile, rows = (height_ + kTile - 1) / kTile;
    tiles_.assign(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    for (const UiBatch& b : list.batches) {
        const size_t end = std::min<size_t>(size_t{b.firstIndex} + b.indexCount, list.indices.size());
        for (size_t i = b.firstIndex; i + 3 <= end; i += 3) {
            float x0 = w, y0 = h, x1 = 0.0f, y1 = 0.0f;
            for (size_t k = 0; k < 3; ++k) {
                const Vector2 p = list.vertices[list.indices[i + k]].position;
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
            if (b.clipped) {
                x0 = std::max(x0, b.clip.x), y0 = std::max(y0, b.clip.y);
                x1 = std::min(x1, b.clip.x + b.clip.width), y1 = std::min(y1, b.clip.y + b.clip.height);
            }
            x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f), x1 = std::min(x1, w), y1 = std::min(y1, h);
            if (x1 <= x0 || y1 <= y0) continue;
            const int c0 = static_cast<int>(x0) / kTile, r0 = static_cast<int>(y0) / kTile;
            // The far edge is exclusive, hence the minus one: a box ending at 32 stays in tile 31
            // / 32 = 0, one ending at 32.5 reaches tile 32 / 32 = 1.
            const int c1 = (static_cast<int>(std::ceil(x1)) - 1) / kTile, r1 = (static_cast<int>(std::ceil(y1)) - 1) / kTile;
            for (int r = r0; r <= r1; ++r)
                std::fill_n(tiles_.begin() + r * cols + c0, c1 - c0 + 1, uint8_t{1});
        }
    }
    corners_.clear();
    coveredPixels_ = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols;) {
            if (!tiles_[static_cast<size_t>(r * cols + c)]) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < cols && tiles_[static_cast<size_t>(r * cols + c)]) ++c;
            // The last tile is cut at the layer's edge: at width 100, tiles 2 and 3 give a span
            // from 64 to 100, not to 128.
            const float sx0 = static_cast<float>(start * kTile), sx1 = std::min(static_cast<float>(c * kTile), w);
            const float sy0 = static_cast<float>(r * kTile), sy1 = std::min(static_cast<float>((r + 1) * kTile), h);
            corners_.insert(corners_.end(), {sx0, sy0, sx0, sy1, sx1, sy1, sx0, sy0, sx1, sy1, sx1, sy0});
            coveredPixels_ += static_cast<int64_t>((sx1 - sx0) * (sy1 - sy0));
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, spans_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(float)), corners_.data(), GL_DYNAMIC_DRAW);
}

void UiLayer::Composite() {
    if (!complete_ || corners_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The layer's colour is already multiplied by its alpha. GL_SRC_ALPHA here would apply alpha
    // twice and darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    composite_.Use();
    glUniform1i(layerUniform_, 0);
    glUniform2f(screenUniform_, static_cast<float>(width_), static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vao_);
    // Two floats per corner: one span has 12 floats and so draws 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size() / 2));
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    // Depth writes come back on because a later depth clear would do nothing without them; depth
    // testing and culling stay off.
    glDepthMask(GL_TRUE);
}

}  // namespace eng
