#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Transform;
}

// Shows the saved current map under `mapLocation`, with its diamonds out while a bonus
// play is pending: a backdrop of the map the menu will open on.
class MapInMainControl : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> mapLocation;
    // Shows the map as soon as the scene starts (a scene with nothing else to call it).
    bool showOnStart = false;

    void CreateMap();
    // Replaces the map shown by the current one.
    void CheckCurrentMap();

    void Start() override;
    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;
};
