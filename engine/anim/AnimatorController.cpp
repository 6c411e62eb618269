/*
 * Describes an animator state machine to Fields, finds states and parameters by name, and checks
 * that loaded content fits together. Each nested Reflect covers one element, and the controller's
 * own passes on the vectors that hold them. OnLoaded runs Validate, which throws ContentError at
 * the first problem with a path such as transitions[2].conditions[0].mode. Links between the parts
 * are plain names, so Validate rests on FindState and FindParameter.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/ContentError.h"
#include "engine/core/Fields.h"

namespace eng {

// The quoted strings are the keys of the JSON format, so renaming one stops existing content from
// matching it.
void AnimatorController::Parameter::Reflect(Fields& f) {
    f("name", name);
    f("type", type);
    f("default", defaultValue);
}

void AnimatorController::State::Reflect(Fields& f) {
    f("name", name);
    f("clip", clip);
    f("speed", speed);
    f("speedParameter", speedParameter);
}

void AnimatorController::Condition::Reflect(Fields& f) {
    f("parameter", parameter);
    f("mode", mode);
    f("threshold", threshold);
}

void AnimatorController::Transition::Reflect(Fields& f) {
    f("from", from);
    f("to", to);
    f("conditions", conditions);
    f("duration", duration);
    f("hasExitTime", hasExitTime);
    f("exitTime", exitTime);
    f("canTransitionToSelf", canTransitionToSelf);
}

void AnimatorController::Reflect(Fields& f) {
    f("parameters", parameters);
    f("defaultState", defaultState);
    f("states", states);
    f("transitions", transitions);
}

// No file path is at hand here, so errors carry the class name in its place.
void AnimatorController::OnLoaded() { Validate("AnimatorController"); }

// Linear search that returns the first match, so a later state with a duplicate name can't be
// reached by name; -1 means none.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorController::Validate(const std::string& file) const {
    if (states.empty()) throw ContentError(file, "states", "expected at least one state");
    if (FindState(defaultState) < 0) throw ContentError(file, "defaultState", "names no state");
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string path = "states[" + std::to_string(i) + "]";
        if (!states[i].clip) throw ContentError(file, path + ".clip", "expected a clip asset");
        // An empty name means no multiplier and skips the check.
        if (!states[i].speedParameter.empty()) {
            const int p = FindParameter(states[i].speedParameter);
            if (p < 0 || parameters[static_cast<size_t>(p)].type != AnimatorParameterType::Float)
                throw ContentError(file, path + ".speedParameter", "expected the name of a float parameter");
        }
    }
    for (size_t i = 0; i < transitions.size(); ++i) {
        const Transition& t = transitions[i];
        const std::string path = "transitions[" + std::to_string(i) + "]";
        // "Any" is accepted before the lookup and only as a source; a target must be a real state.
        if (t.from != "Any" && FindState(t.from) < 0) throw ContentError(file, path + ".from", "names no state");
        if (FindState(t.to) < 0) throw ContentError(file, path + ".to", "names no state");
        // With neither conditions nor an exit time, nothing would say when the transition is due.
        if (t.conditions.empty() && !t.hasExitTime)
            throw ContentError(file, path, "expected conditions or an exit time");
        for (size_t c = 0; c < t.conditions.size(); ++c) {
            const std::string cp = path + ".conditions[" + std::to_string(c) + "]";
            const int p = FindParameter(t.conditions[c].parameter);
            if (p < 0) throw ContentError(file, cp + ".parameter", "names no parameter");
            const auto type = parameters[static_cast<size_t>(p)].type;
            const Mode m = t.conditions[c].mode;
            const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            // Both sides must agree: a Bool with Greater gives true != false and throws, and so
            // does a Float with If.
            if (flag != (m == Mode::If || m == Mode::IfNot))
                throw ContentError(file, cp + ".mode", "does not suit the parameter's type");
            // A Float with Equals passes the check above, since neither side is a flag, and is
            // caught here.
            if ((m == Mode::Equals || m == Mode::NotEqual) && type != AnimatorParameterType::Int)
                throw ContentError(file, cp + ".mode", "Equals and NotEqual need an integer parameter");
        }
    }
}

}  // namespace eng
