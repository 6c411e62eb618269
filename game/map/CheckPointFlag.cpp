/*
 * Switches the gate's renderers between the lit look and the colours they had before the first
 * SetLit call.
 */
#include "game/map/CheckPointFlag.h"

#include "engine/core/Fields.h"
#include "engine/render/MeshRenderer.h"

void CheckPointFlag::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("renderers", renderers);
    f("litColor", litColor);
    f("litEmission", litEmission);
}

void CheckPointFlag::SetLit(bool lit) {
    // Must run before any colour is written. Empty references get a blank entry so both lists keep
    // matching indexes.
    if (_authored.empty())
        for (const auto& r : renderers) _authored.push_back(r ? Look{r->material.color, r->material.emission} : Look{});
    _lit = lit;
    for (size_t i = 0; i < renderers.size(); ++i) {
        eng::MeshRenderer* r = renderers[i].get();
        if (!r) continue;
        r->material.color = lit ? litColor : _authored[i].color;
        r->material.emission = lit ? litEmission : _authored[i].emission;
    }
}
