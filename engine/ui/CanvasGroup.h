#pragma once
#include "engine/ui/UIBehaviour.h"

namespace eng {

class GameObject;

// Fades a whole branch (alpha multiplies down the hierarchy) and switches its input off.
class CanvasGroup : public UIBehaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float a);

    // Whether selectables under `go` may be used / graphics under it may be hit, given every group above.
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);

    void Reflect(Fields& f) override;
};

}  // namespace eng
