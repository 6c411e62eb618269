#pragma once
#include "engine/ui/Shadow.h"

namespace eng {

// Four shadow copies around the graphic (±x, ±y by effectDistance): an outline.
class Outline : public Shadow {
public:
    void ModifyMesh(UiMesh& mesh) override;
};

}  // namespace eng
