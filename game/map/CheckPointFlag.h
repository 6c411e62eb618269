#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace eng {
class MeshRenderer;
}

// The gate of a checkpoint: stands on the course from the start so the player sees where the
// next checkpoint is, and lights up once it is reached.
class CheckPointFlag : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::MeshRenderer>> renderers;
    eng::Color litColor{1.0f, 0.85f, 0.25f, 1.0f};
    eng::Color litEmission{0.45f, 0.32f, 0.0f, 1.0f};

    void SetLit(bool lit);
    bool IsLit() const { return _lit; }

    void Reflect(eng::Fields& f) override;

private:
    struct Look {
        eng::Color color, emission;
    };
    std::vector<Look> _authored;  // read on first use, so the instance's own colours come back
    bool _lit = false;
};
