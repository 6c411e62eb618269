#pragma once
#include <GLES3/gl3.h>

#include "engine/math/Rect.h"
#include "engine/render/GlShader.h"

namespace eng {

class GpuResources;
class UiDrawList;

// Draws a UI draw list in screen pixels (origin bottom-left) over the frame, batch by batch,
// with each batch's clip rectangle as the scissor.
class UiRenderer {
public:
    UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    // `limit` (whole pixels) keeps every batch inside it.
    void Draw(const UiDrawList& list, int width, int height, GpuResources& gpu, const Rect* limit = nullptr);

private:
    GlShader default_, grayscale_;
    GLint defaultScreen_ = -1, defaultTexture_ = -1, defaultTextured_ = -1, grayScreen_ = -1, grayTexture_ = -1, grayTextured_ = -1;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    size_t vertexCapacity_ = 0, indexCapacity_ = 0;
};

}  // namespace eng
