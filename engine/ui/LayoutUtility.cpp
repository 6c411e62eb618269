/*
 * Answers what size an element asks for, taking the first source that has a say. A group on the
 * element measures its own children through these same functions, so a query can descend through
 * nested groups. Disabled components count as absent, and the next source is tried.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
LayoutElement* ElementOf(RectTransform* rt) {
    auto* e = rt->GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}
LayoutGroup* GroupOf(RectTransform* rt) {
    auto* g = rt->GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}
Graphic* GraphicOf(RectTransform* rt) {
    auto* g = rt->GetComponent<Graphic>();
    return g && g->enabled() ? g : nullptr;
}
}  // namespace

std::vector<RectTransform*> LayoutUtility::LayoutChildren(RectTransform* rt) {
    std::vector<RectTransform*> out;
    for (const auto& ch : rt->gameObject()->children()) {
        // Children under an inactive parent are left out too, so a hidden group measures as empty.
        if (!ch->activeInHierarchy()) continue;
        auto* crt = dynamic_cast<RectTransform*>(ch->transform());
        if (!crt) continue;
        // A disabled LayoutElement does not take its object out of the layout.
        if (LayoutElement* e = ElementOf(crt); e && e->ignoreLayout) continue;
        out.push_back(crt);
    }
    return out;
}

float LayoutUtility::GetMinSize(RectTransform* rt, int axis) {
    if (LayoutElement* e = ElementOf(rt)) {
        const float v = axis == 0 ? e->minWidth : e->minHeight;
        // Zero is a real override; a negative value falls through to the group.
        if (v >= 0.0f) return v;
    }
    if (LayoutGroup* g = GroupOf(rt)) return g->TotalMin(axis);
    return 0.0f;
}

float LayoutUtility::GetPreferredSize(RectTransform* rt, int axis) {
    // The min is a floor for each source below: min 120 with preferred 80 gives 120.
    const float minSize = GetMinSize(rt, axis);
    if (LayoutElement* e = ElementOf(rt)) {
        const float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0.0f) return std::max(v, minSize);
    }
    if (LayoutGroup* g = GroupOf(rt)) return std::max(g->TotalPreferred(axis), minSize);
    if (Graphic* gr = GraphicOf(rt)) return std::max(axis == 0 ? gr->preferredWidth() : gr->preferredHeight(), minSize);
    return minSize;
}

float LayoutUtility::GetFlexibleSize(RectTransform* rt, int axis) {
    if (LayoutElement* e = ElementOf(rt)) {
        const float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0.0f) return v;
    }
    if (LayoutGroup* g = GroupOf(rt)) return g->TotalFlexible(axis);
    // A graphic has no say here, so text or a sprite alone does not claim spare room.
    return 0.0f;
}

}  // namespace eng
