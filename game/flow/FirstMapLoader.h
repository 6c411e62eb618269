#pragma once
#include "engine/core/Behaviour.h"

// In the main scene: builds the saved map once the scene is there, so the menu has a
// map behind it before Play can be pressed. Stands aside while a map test is on.
class FirstMapLoader : public eng::Behaviour {
public:
    void Start() override;
};
