#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "engine/render/GlShader.h"
#include "engine/render/UiDrawList.h"

namespace eng {

class GpuResources;
class UiRenderer;

// The UI drawn once into a window-sized texture (premultiplied alpha) and blended over each
// frame from there: a UI that did not change costs one texel per covered pixel instead of
// every quad and glyph again. Only the tiles something was drawn in are blended.
// Needs a current GLES 3.0 context.
class UiLayer {
public:
    // Side of the squares the layer is blended in, in pixels.
    static constexpr int kTile = 32;

    UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;
    ~UiLayer();

    // Redraws the layer where `list` differs from what it holds (all of it after a change of
    // size or of the list's makeup); true when it drew. Leaves its own framebuffer bound then.
    bool Update(const UiDrawList& list, int width, int height, UiRenderer& ui, GpuResources& gpu);
    // Blends the layer over the bound framebuffer (of the layer's size).
    void Composite();
    // False when the driver refused the layer's buffers: the UI must then be drawn straight.
    bool ready() const { return complete_; }
    // What the last redraw drew again (the whole layer unless only some shapes changed).
    const Rect& lastDamage() const { return lastDamage_; }
    // Screen pixels the last composite covers.
    int64_t coveredPixels() const { return coveredPixels_; }

private:
    // The list has the layer's batches and triangles, perhaps with other corners or colours.
    bool SameShape(const UiDrawList& list) const;
    // The pixels to draw again for a list of the same shape (false: none).
    bool Damage(const UiDrawList& list, Rect& damage) const;
    // The covered tiles, merged into one rectangle per run of a tile row.
    void FindCover(const UiDrawList& list);
    void Release();

    GlShader composite_;
    GLint layerUniform_ = -1, screenUniform_ = -1;
    GLuint vao_ = 0, spans_ = 0;
    GLuint fbo_ = 0, color_ = 0;
    int width_ = 0, height_ = 0;
    bool complete_ = false;

    // What the layer holds: the list it was drawn from and its pictures' versions.
    UiDrawList drawn_;
    struct Picture {
        int id;
        uint32_t version;
        bool operator==(const Picture&) const = default;
    };
    std::vector<Picture> pictures_;
    std::vector<Picture> scratch_;
    std::vector<uint8_t> tiles_;
    std::vector<float> corners_;  // two triangles per span, in pixels
    int64_t coveredPixels_ = 0;
    Rect lastDamage_;
};

}  // namespace eng
