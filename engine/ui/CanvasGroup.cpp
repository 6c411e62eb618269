/*
 * Answers whether a branch takes input by climbing from an object through the groups above it. The
 * input flags are read at each query, while a new alpha has to mark the canvas for a rebuild.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace eng {

void CanvasGroup::SetAlpha(float a) {
    if (a == alpha) return;
    alpha = a;
    MarkCanvasDirty();
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent())
        for (auto* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            // Tested before ignoreParentGroups, so a group that ignores its parents can still
            // refuse for itself.
            if (!cg->interactable) return false;
            if (cg->ignoreParentGroups) return true;
        }
    return true;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent())
        for (auto* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            if (!cg->blocksRaycasts) return false;
            if (cg->ignoreParentGroups) return true;
        }
    return true;
}

void CanvasGroup::Reflect(Fields& f) {
    UIBehaviour::Reflect(f);
    f("alpha", alpha);
    f("interactable", interactable);
    f("blocksRaycasts", blocksRaycasts);
    f("ignoreParentGroups", ignoreParentGroups);
    // Fields that are read in bypass SetAlpha, so the canvas is marked here.
    if (!f.writing()) MarkCanvasDirty();
}

}  // namespace eng
