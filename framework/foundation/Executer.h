#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace LateExe {

using Parameters = eng::MethodArgs;

// Handle of one scheduled call.
class InvokeId {
public:
    InvokeId() = default;
    explicit InvokeId(eng::RoutineId id) : id(id) {}
    eng::RoutineId id;
    explicit operator bool() const { return static_cast<bool>(id); }
};

// One step of a sequence: wait `delay` seconds, then run `action`.
struct Executable {
    float delay = 0.0f;
    std::function<void()> action;
};

// Deferred calls of one owner component, in the owner's game time. Pending calls
// die with the owner's deactivation or destruction.
class Executer {
public:
    explicit Executer(eng::Object* obj);

    InvokeId DelayExecuteByFrames(int frame, std::function<void()> lambda);
    InvokeId DelayExecute(float second, std::function<void()> lambda);
    InvokeId DelayExecute(float delayInSeconds, std::vector<std::function<void()>> lambdas);
    InvokeId DelayExecute(float delayInSeconds, std::function<void(Parameters&)> lambda, Parameters parameters);
    // The owner's method of that name (from its method table); empty when it has none.
    InvokeId DelayExecute(float delayInSeconds, const std::string& methodName);
    InvokeId DelayExecute(float delayInSeconds, const std::string& methodName, Parameters parameters);
    InvokeId ConditionExecute(std::function<bool()> condition, const std::string& methodName, Parameters parameters);
    InvokeId ConditionExecute(std::function<bool()> condition, std::function<void(Parameters&)> lambda,
                              Parameters parameters);
    InvokeId ExecuteSequences(std::vector<Executable> executables);

    void StopExecute(const InvokeId& id);
    void StopAllExecute();

    eng::Object* object() const { return object_; }
    eng::Behaviour* monoBehavior() const { return monoBehavior_.get(); }

private:
    InvokeId Start(eng::Routine r);
    const eng::MethodTable::Invoker* FindMethod(const std::string& name) const;

    eng::Object* object_;
    eng::Ref<eng::Behaviour> monoBehavior_;
};

}  // namespace LateExe
