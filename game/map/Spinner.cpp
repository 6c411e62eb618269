/*
 * Turns an object at a constant rate per axis, drawn once in Awake. It accumulates its own Euler
 * angles and reads them back only when the rotation was changed from outside.
 */
#include "game/map/Spinner.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Spinner::Awake() {
    const float r1 = eng::Random::Range(-1.0f, 1.0f);
    const float r2 = eng::Random::Range(-1.0f, 1.0f);
    const float r3 = eng::Random::Range(-1.0f, 1.0f);
    // An axis of 90 with a padding of 10 gives a rate between 80 and 100; zero padding keeps the
    // rate exact.
    _axis = axis + eng::Vector3{r1 * axisPadding.x, r2 * axisPadding.y, r3 * axisPadding.z};
}

void Spinner::Update() {
    eng::Transform* t = transform();
    // Someone else turned the object: go on from there.
    if (!hasWritten_ || !(t->localRotation() == written_)) euler_ = t->localEulerAngles();
    euler_ += _axis * eng::Time::deltaTime;
    // Wraps the angle so that it does not grow without limit: 370 becomes 10.
    for (int i = 0; i < 3; ++i) euler_[i] = eng::Mathf::Repeat(euler_[i], 360.0f);
    t->SetLocalEulerAngles(euler_);
    // Read back from the transform, so the next comparison uses the value as it is stored there.
    written_ = t->localRotation();
    hasWritten_ = true;
}

void Spinner::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("axis", axis);
    f("axisPadding", axisPadding);
}
