#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {

// A component that can be switched on and off and runs routines.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool IsEnabled() const override { return enabled_; }
    void Reflect(Fields& f) override;

    // Runs the routine's first step at once; later steps are resumed by the frame loop.
    // Routines end with the object's deactivation or destruction.
    RoutineId StartCoroutine(Routine r);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

private:
    bool enabled_ = true;
};

}  // namespace eng
