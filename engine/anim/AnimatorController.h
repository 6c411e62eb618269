#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/ScriptableObject.h"

namespace eng {

template <class E>
struct EnumNames;

class Fields;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A state machine for Animator, from resources/Animations/<Name>.json:
//   { "parameters": [ {"name": "Move", "type": "Trigger"}, {"name": "Speed", "type": "Float", "default": 0} ],
//     "defaultState": "Idle",
//     "states": [ {"name": "Idle", "clip": {"asset": "Animations/Clips/Idle"}, "speed": 1, "speedParameter": ""} ],
//     "transitions": [ {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Move", "mode": "If"}],
//                       "duration": 0.1, "hasExitTime": false, "exitTime": 1} ] }
// "from": "Any" makes a transition from every state. Condition modes: If, IfNot (bools and
// triggers), Greater, Less (numbers), Equals, NotEqual (integers).
class AnimatorController : public ScriptableObject {
public:
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultValue = 0.0f;
        void Reflect(Fields& f);
    };
    struct State {
        std::string name;
        Ref<AnimationClip> clip;
        float speed = 1.0f;
        // A float parameter that multiplies the speed (empty: none).
        std::string speedParameter;
        void Reflect(Fields& f);
    };
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        std::string parameter;
        Mode mode = Mode::If;
        float threshold = 0.0f;
        void Reflect(Fields& f);
    };
    struct Transition {
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
        float duration = 0.1f;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        bool canTransitionToSelf = false;
        void Reflect(Fields& f);
    };

    std::vector<Parameter> parameters;
    std::string defaultState;
    std::vector<State> states;
    std::vector<Transition> transitions;

    void Reflect(Fields& f) override;
    void OnLoaded() override;
    // Throws ContentError when names do not match up.
    void Validate(const std::string& file) const;

    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;
};

}  // namespace eng

template <>
struct eng::EnumNames<eng::AnimatorParameterType> {
    static constexpr const char* names[] = {"Float", "Int", "Bool", "Trigger"};
};
template <>
struct eng::EnumNames<eng::AnimatorController::Mode> {
    static constexpr const char* names[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
};
