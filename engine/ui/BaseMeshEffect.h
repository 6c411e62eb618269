#pragma once
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiMesh.h"

namespace eng {

// Changes the mesh of the graphic on the same object after it is built (shadows, outlines).
class BaseMeshEffect : public UIBehaviour {
public:
    virtual void ModifyMesh(UiMesh& mesh) = 0;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void GraphicDirty();
};

}  // namespace eng
