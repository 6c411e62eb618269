/*
 * Turns each kind of deferred call into a coroutine run by the owner component. The public methods
 * choose one of the routines below and pass it to Start, whose InvokeId can later be given to
 * StopExecute. A method name is first looked up in the owner's method table and then handled like
 * a lambda. Without a live owner nothing is started and the id is empty.
 */
#include "framework/foundation/Executer.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace LateExe {

namespace {

// Arguments are taken by value here and in the routines below, because the coroutine must own them
// after the caller has returned. A frame count of 2 waits twice; 0 or less calls lambda without
// waiting. The lambda isn't tested, so it must hold a function.
eng::Routine ByFrames(int frame, std::function<void()> lambda) {
    while (frame > 0) {
        co_await eng::NextFrame{};
        --frame;
    }
    lambda();
}

eng::Routine AfterSeconds(float seconds, std::function<void()> lambda) {
    co_await eng::WaitForSeconds{seconds};
    lambda();
}

// Waits before the first call and after each one: three callbacks with 0.5 seconds run at about
// 0.5, 1.0 and 1.5. An empty callback is skipped but still takes up its interval.
eng::Routine Every(float seconds, std::vector<std::function<void()>> lambdas) {
    co_await eng::WaitForSeconds{seconds};
    for (auto& fn : lambdas) {
        if (fn) fn();
        co_await eng::WaitForSeconds{seconds};
    }
}

// The lambda receives the routine's own parameters by reference and may modify them.
eng::Routine WithParameters(float seconds, std::function<void(Parameters&)> lambda, Parameters parameters) {
    co_await eng::WaitForSeconds{seconds};
    lambda(parameters);
}

// There is no time limit: while the condition stays false, the call remains pending until it is
// stopped or its owner goes away.
eng::Routine WhenTrue(std::function<bool()> condition, std::function<void(Parameters&)> lambda, Parameters parameters) {
    // A named awaiter: g++ 12 destroys a temporary awaiter's captures twice.
    eng::WaitUntil until{std::move(condition)};
    co_await until;
    lambda(parameters);
}

// Delays add up: steps with 1.0 and 0.5 run at about 1.0 and 1.5 seconds. A step without an action
// is a plain pause.
eng::Routine Steps(std::vector<Executable> steps) {
    for (auto& s : steps) {
        co_await eng::WaitForSeconds{s.delay};
        if (s.action) s.action();
    }
}

}  // namespace

// An object that isn't a Behaviour gives a null host; object() still returns it, but no call can
// be scheduled.
Executer::Executer(eng::Object* obj) : object_(obj), monoBehavior_(dynamic_cast<eng::Behaviour*>(obj)) {}

// All scheduling ends here, so this is the one place that checks whether the owner is still alive
// before starting.
InvokeId Executer::Start(eng::Routine r) {
    eng::Behaviour* host = monoBehavior_.get();
    if (!host) return {};
    return InvokeId(host->StartCoroutine(std::move(r)));
}

InvokeId Executer::DelayExecuteByFrames(int frame, std::function<void()> lambda) {
    return Start(ByFrames(frame, std::move(lambda)));
}

InvokeId Executer::DelayExecute(float second, std::function<void()> lambda) {
    return Start(AfterSeconds(second, std::move(lambda)));
}

InvokeId Executer::DelayExecute(float delayInSeconds, std::vector<std::function<void()>> lambdas) {
    return Start(Every(delayInSeconds, std::move(lambdas)));
}

InvokeId Executer::DelayExecute(float delayInSeconds, std::function<void(Parameters&)> lambda, Parameters parameters) {
    return Start(WithParameters(delayInSeconds, std::move(lambda), std::move(parameters)));
}

const eng::MethodTable::Invoker* Executer::FindMethod(const std::string& name) const {
    eng::Behaviour* host = monoBehavior_.get();
    return host ? host->Methods().Find(name) : nullptr;
}

InvokeId Executer::DelayExecute(float delayInSeconds, const std::string& methodName) {
    return DelayExecute(delayInSeconds, methodName, Parameters{});
}

// The name is resolved now and not after the delay, so an unknown one shows at once as an empty
// id.
InvokeId Executer::DelayExecute(float delayInSeconds, const std::string& methodName, Parameters parameters) {
    const eng::MethodTable::Invoker* fn = FindMethod(methodName);
    if (!fn) return {};
    // The lambda looks the owner up again when it runs, and does nothing if the owner is gone by
    // then.
    eng::Ref<eng::Behaviour> owner = monoBehavior_;
    // Copied, so the pending call doesn't depend on a pointer into the method table.
    eng::MethodTable::Invoker call = *fn;
    return Start(WithParameters(
        delayInSeconds,
        [owner, call](Parameters& p) {
            if (eng::Behaviour* b = owner.get()) call(*b, p);
        },
        std::move(parameters)));
}

InvokeId Executer::ConditionExecute(std::function<bool()> condition, const std::string& methodName, Parameters parameters) {
    const eng::MethodTable::Invoker* fn = FindMethod(methodName);
    if (!fn) return {};
    eng::Ref<eng::Behaviour> owner = monoBehavior_;
    eng::MethodTable::Invoker call = *fn;
    return Start(WhenTrue(
        std::move(condition),
        [owner, call](Parameters& p) {
            if (eng::Behaviour* b = owner.get()) call(*b, p);
        },
        std::move(parameters)));
}

InvokeId Executer::ConditionExecute(std::function<bool()> condition, std::function<void(Parameters&)> lambda,
                                    Parameters parameters) {
    return Start(WhenTrue(std::move(condition), std::move(lambda), std::move(parameters)));
}

InvokeId Executer::ExecuteSequences(std::vector<Executable> executables) { return Start(Steps(std::move(executables))); }

// The empty id of a call that never started is accepted and ignored.
void Executer::StopExecute(const InvokeId& id) {
    if (!id) return;
    if (eng::Behaviour* host = monoBehavior_.get()) host->StopCoroutine(id.id);
}

// Acts on the owner's coroutines as a whole, including ones that were not started through this
// Executer.
void Executer::StopAllExecute() {
    if (eng::Behaviour* host = monoBehavior_.get()) host->StopAllCoroutines();
}

}  // namespace LateExe
