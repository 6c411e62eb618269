#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace eng {

class Texture;

enum class UiShader { Default, Grayscale };

struct UiVertex {
    Vector2 position;  // screen pixels, origin bottom-left
    Vector2 uv;
    Color32 color;
};

// A run of triangles with one texture, shader and clip rectangle.
struct UiBatch {
    const Texture* texture = nullptr;  // null draws white
    UiShader shader = UiShader::Default;
    bool clipped = false;
    Rect clip;  // screen pixels
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// The user interface of one frame, in drawing order (back to front). The UI toolkit
// fills it through the builder just before the renderer draws it over the 3D view.
class UiDrawList {
public:
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;

    void Clear();
    // Four corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Texture* texture, UiShader shader, const Rect* clip, const UiVertex (&corners)[4]);
    // Any triangle list (sliced and filled images, text).
    void AddTriangles(const Texture* texture, UiShader shader, const Rect* clip, const UiVertex* verts, size_t vertexCount,
                      const uint32_t* tris, size_t indexCount);

    // The list the renderer draws this frame; the builder (set by the UI toolkit) fills it.
    static UiDrawList& Current();
    using Builder = std::function<void(UiDrawList&)>;
    static void SetBuilder(Builder b);
    // Clears and rebuilds Current(); the renderer (or the null renderer) calls this each frame.
    static UiDrawList& Build();

private:
    UiBatch& BatchFor(const Texture* texture, UiShader shader, const Rect* clip);
};

}  // namespace eng
