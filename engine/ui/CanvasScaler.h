#pragma once
#include "engine/core/EnumNames.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
template <>
struct EnumNames<ScaleMode> {
    static constexpr const char* names[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
};

// Scales a canvas from a reference resolution: matchWidthOrHeight 0 follows the width, 1 the
// height, values between blend the two logarithmically (so portrait and landscape both work).
class CanvasScaler : public UIBehaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize

    float ScaleFor(int screenWidth, int screenHeight) const;
    void Reflect(Fields& f) override;
};

}  // namespace eng
