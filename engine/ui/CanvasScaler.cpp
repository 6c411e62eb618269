/*
 * Works out how many screen pixels one canvas unit takes, which Canvas uses to size its root.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"

namespace eng {

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // Falling back to 1 keeps the logarithms defined and the scale Canvas divides by above zero.
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float logW = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // For 1440 by 1280 against 720 by 1280, logW is 1 and logH is 0; a match of 0.5 gives 2^0.5,
    // about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

void CanvasScaler::Reflect(Fields& f) {
    UIBehaviour::Reflect(f);
    f("uiScaleMode", uiScaleMode);
    f("referenceResolution", referenceResolution);
    f("matchWidthOrHeight", matchWidthOrHeight);
    f("scaleFactor", scaleFactor);
    if (!f.writing()) MarkCanvasDirty();
}

}  // namespace eng
