#pragma once
#include "engine/core/EnumNames.h"
#include "engine/ui/LayoutController.h"

namespace eng {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
template <>
struct EnumNames<FitMode> {
    static constexpr const char* names[] = {"Unconstrained", "MinSize", "PreferredSize"};
};

// Sizes its own rectangle to its content (text, or the layout group on the same object).
class ContentSizeFitter : public LayoutController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void FitHorizontal() override { Fit(0); }
    void FitVertical() override { Fit(1); }
    void Reflect(Fields& f) override;

private:
    void Fit(int axis);
};

}  // namespace eng
