/*
 * Builds the UI draw list each frame and counts the frames.
 */
#include "engine/render/NullRenderer.h"

#include "engine/render/UiDrawList.h"

namespace eng {

void NullRenderer::Render() {
    UiDrawList::Build();
    ++frames_;
}

}  // namespace eng
