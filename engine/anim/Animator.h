#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace eng {

template <class E>
struct EnumNames;

class Transform;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    int nameHash = 0;
    std::string name;
    // Time in the state divided by the clip's length (grows past 1 for looping clips).
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;
    bool IsName(const std::string& n) const { return n == name; }
};

// Plays a state machine (AnimatorController) on the bones below its object. Parameters
// are set by name or by hash (StringToHash); transitions run after Update, with a
// cross-fade; clip events call methods by name on the components of this object.
class Animator : public Behaviour {
public:
    // An object that follows a bone as if skinned to it ("Body" on "Armature/Hips").
    struct Binding {
        std::string object;
        std::string bone;
        void Reflect(Fields& f);
    };

    Ref<AnimatorController> runtimeAnimatorController;
    float speed = 1.0f;
    bool applyRootMotion = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    std::vector<Binding> bindings;

    ~Animator() override;
    static int StringToHash(const std::string& name);

    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void SetBool(const std::string& name, bool v) { SetBool(StringToHash(name), v); }
    void SetBool(int id, bool v);
    void SetInteger(const std::string& name, int v) { SetInteger(StringToHash(name), v); }
    void SetInteger(int id, int v);
    void SetFloat(const std::string& name, float v) { SetFloat(StringToHash(name), v); }
    void SetFloat(int id, float v);
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    bool HasParameter(int id) const;

    // Jumps straight to a state (no cross-fade), at a normalised time.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
    void CrossFade(const std::string& stateName, float seconds);
    bool HasState(const std::string& stateName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // Advances the machine and poses the bones (the animation system calls it every frame).
    void Advance(float dt);
    // Takes the current bone placements as the rest pose.
    void Rebind();

    void Reflect(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        int hash;
        AnimatorParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Channel {
        std::string bone;
        AnimationClip::Property kind;
        Ref<Transform> target;
        Vector3 restPosition, restScale;
        Quaternion restRotation;
        bool root = false;
    };
    struct Playback {
        int state = -1;
        float time = 0.0f;  // seconds in the state
    };
    struct Follow {
        Ref<Transform> object, bone;
        Vector3 offset;
        Quaternion rotation;
    };

    void EnsureBound();
    Param* FindParam(int id);
    const Param* FindParam(int id) const;
    bool CheckTransitions(float dt);
    bool ConditionsHold(const AnimatorController::Transition& t, float prevTime, float time) const;
    void Enter(int state, float normalizedTime, float fade);
    float StateSpeed(int state) const;
    const AnimationClip* Clip(int state) const;
    void Sample(const Playback& p, std::vector<Vector3>& values, std::vector<bool>& touched) const;
    void FireEvents(int state, float from, float to);
    void Pose();
    void ApplyRootMotion(Transform& t);

    bool bound_ = false;
    std::vector<Param> params_;
    std::vector<Channel> channels_;
    std::vector<Follow> follows_;
    Playback current_, previous_;
    float fade_ = 0.0f, fadeElapsed_ = 0.0f;
    Vector3 lastRoot_;
    bool rootValid_ = false;
    int lastRootLoop_ = 0;
    bool restTaken_ = false;
    std::vector<Vector3> values_, prevValues_;
    std::vector<bool> touched_, prevTouched_;
};

}  // namespace eng

template <>
struct eng::EnumNames<eng::AnimatorUpdateMode> {
    static constexpr const char* names[] = {"Normal", "UnscaledTime"};
};
