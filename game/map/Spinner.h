#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Turns its object steadily about its own axes (degrees per second), each spinner at a
// slightly different rate drawn once from axisPadding.
class Spinner : public eng::Behaviour {
public:
    eng::Vector3 axis;
    eng::Vector3 axisPadding;

    const eng::Vector3& rate() const { return _axis; }

    void Awake() override;
    void Update() override;
    void Reflect(eng::Fields& f) override;

private:
    eng::Vector3 _axis;
    // The angles last written, so turns past 90 degrees keep their sense.
    eng::Vector3 euler_;
    eng::Quaternion written_;
    bool hasWritten_ = false;
};
