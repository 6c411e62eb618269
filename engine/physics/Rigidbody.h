#pragma once
#include "engine/core/Component.h"

namespace eng {

// Marks an object whose colliders (its own and its children's) move as one body.
// There are no dynamics: bodies are always moved by code (kinematic). Bodies meet
// static colliders and other bodies; static colliders only meet bodies.
class Rigidbody : public Component {
public:
    bool isKinematic = true;
    bool useGravity = false;
    void Reflect(Fields& f) override;
};

}  // namespace eng
