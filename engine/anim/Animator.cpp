/*
 * Plays a controller's states on a rig and writes the result to its transforms. Advance drives a
 * frame: it moves the clocks, fires clip events, takes a transition if one is due and then poses
 * the rig. Parameters and channels are set up on first use by EnsureBound, and the rest pose by
 * Rebind at the first Pose. Poses are built from that rest pose rather than from the last frame,
 * except root motion, which adds to where the object stands. State changes go through Enter, which
 * keeps the state being left for blending.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Transform.h"

namespace eng {

void Animator::Binding::Reflect(Fields& f) {
    f("object", object);
    f("bone", bone);
}

// OnEnable gives the system a plain pointer to this object, so it has to be withdrawn before the
// memory goes.
Animator::~Animator() { AnimatorSystem::Get().Remove(this); }

// Parameters are looked up by this hash alone, so it must give the same number wherever a name is
// hashed.
int Animator::StringToHash(const std::string& name) {
    // FNV-1a, folded into an int.
    uint32_t h = 2166136261u;
    // Read as unsigned, because a negative char would be sign-extended and flip the upper bits of
    // the hash.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::Reflect(Fields& f) {
    Behaviour::Reflect(f);
    f("controller", runtimeAnimatorController);
    f("speed", speed);
    f("applyRootMotion", applyRootMotion);
    f("updateMode", updateMode);
    f("bindings", bindings);
}

void Animator::Awake() { EnsureBound(); }
void Animator::OnEnable() { AnimatorSystem::Get().Add(this); }
void Animator::OnDisable() { AnimatorSystem::Get().Remove(this); }

// Builds the parameters and channels from the controller once. Without a controller bound_ stays
// false, so a later call tries again. The methods that need the parameters call it themselves and
// so work before Awake.
void Animator::EnsureBound() {
    if (bound_) return;
    const AnimatorController* ctl = runtimeAnimatorController.get();
    if (!ctl) return;
    bound_ = true;
    params_.clear();
    for (const auto& p : ctl->parameters) {
        Param v{StringToHash(p.name), p.type};
        // The default fills both number forms, so 2.7 is stored as f = 2.7 and i = 2. A trigger
        // starts unset whatever its default says.
        v.f = p.defaultValue;
        v.i = static_cast<int>(p.defaultValue);
        v.b = p.defaultValue != 0.0f && p.type == AnimatorParameterType::Bool;
        params_.push_back(v);
    }
    // One channel per (bone, property) any clip touches.
    channels_.clear();
    for (const auto& s : ctl->states) {
        if (!s.clip) continue;
        for (const auto& c : s.clip->curves) {
            const bool known = std::any_of(channels_.begin(), channels_.end(),
                                           [&](const Channel& ch) { return ch.bone == c.bone && ch.kind == c.kind; });
            if (known) continue;
            Channel ch;
            ch.bone = c.bone;
            ch.kind = c.kind;
            ch.root = c.bone.empty();
            Transform* t = ch.root ? transform() : transform()->Find(c.bone);
            // A bone the rig lacks gets a warning and no channel, and Sample then passes over its
            // curves.
            if (!t) {
                Debug::LogWarning("Animator on '" + name() + "': bone '" + c.bone + "' not found");
                continue;
            }
            ch.target = t;
            channels_.push_back(ch);
        }
    }
    restTaken_ = false;
    // Enter ignores a negative index, so an unknown default state leaves nothing playing and
    // Advance returns early.
    Enter(ctl->FindState(ctl->defaultState), 0.0f, 0.0f);
}

// Takes the rig's present local transforms as the rest pose that clip offsets are applied to.
// Called while a clip holds the rig in a pose, it makes that pose the new base.
void Animator::Rebind() {
    EnsureBound();
    for (auto& ch : channels_) {
        if (Transform* t = ch.target.get()) {
            ch.restPosition = t->localPosition();
            ch.restRotation = t->localRotation();
            ch.restScale = t->localScale();
        }
    }
    follows_.clear();
    for (const auto& b : bindings) {
        Transform* obj = transform()->Find(b.object);
        Transform* bone = transform()->Find(b.bone);
        if (!obj || !bone) {
            Debug::LogWarning("Animator on '" + name() + "': binding '" + b.object + "' to '" + b.bone + "' not found");
            continue;
        }
        // Stores where the object sits as seen from the bone, so Pose can put it back wherever the
        // bone goes. With the bone at 90 degrees and the object at 120 about the same axis, 30 is
        // kept; once the bone turns to 10, the object goes to 40.
        follows_.push_back({obj, bone, bone->InverseTransformPoint(obj->position()),
                            Quaternion::Inverse(bone->rotation()) * obj->rotation()});
    }
    rootValid_ = false;
    restTaken_ = true;
}

Animator::Param* Animator::FindParam(int id) {
    EnsureBound();
    for (auto& p : params_)
        if (p.hash == id) return &p;
    return nullptr;
}
// Looking up may bind first, which changes the animator, hence the cast: the const getters share
// the one search.
const Animator::Param* Animator::FindParam(int id) const { return const_cast<Animator*>(this)->FindParam(id); }

bool Animator::HasParameter(int id) const { return FindParam(id) != nullptr; }

namespace {
void Missing(const Animator* a, int id) {
    Debug::LogWarning("Animator on '" + a->name() + "': parameter " + std::to_string(id) + " does not exist.");
}
}  // namespace

// The trigger stays set until a transition that reads it is taken or ResetTrigger clears it, so it
// may be set well before it is used.
void Animator::SetTrigger(int id) {
    if (Param* p = FindParam(id))
        p->b = true;
    else
        Missing(this, id);
}
void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id))
        p->b = false;
    else
        Missing(this, id);
}
void Animator::SetBool(int id, bool v) {
    if (Param* p = FindParam(id))
        p->b = v;
    else
        Missing(this, id);
}
// Both number forms are kept in step, because StateSpeed reads f even for an integer parameter and
// the equality conditions read i.
void Animator::SetInteger(int id, int v) {
    if (Param* p = FindParam(id)) {
        p->i = v;
        p->f = static_cast<float>(v);
    } else {
        Missing(this, id);
    }
}
void Animator::SetFloat(int id, float v) {
    if (Param* p = FindParam(id)) {
        p->f = v;
        // Cut toward zero: after SetFloat(2.9) an Equals condition sees 2.
        p->i = static_cast<int>(v);
    } else {
        Missing(this, id);
    }
}
// The getters answer false or 0 for an unknown parameter without a warning, unlike the setters.
bool Animator::GetBool(int id) const {
    const Param* p = FindParam(id);
    return p && p->b;
}
int Animator::GetInteger(int id) const {
    const Param* p = FindParam(id);
    return p ? p->i : 0;
}
float Animator::GetFloat(int id) const {
    const Param* p = FindParam(id);
    return p ? p->f : 0.0f;
}

bool Animator::HasState(const std::string& stateName) const {
    const AnimatorController* ctl = runtimeAnimatorController.get();
    return ctl && ctl->FindState(stateName) >= 0;
}

// Cuts to the state without a blend, and restarts it if it is already playing. normalizedTime is a
// fraction of the clip: 0.5 in a 1.2 s clip starts at 0.6 s. The unnamed argument is ignored.
void Animator::Play(const std::string& stateName, int, float normalizedTime) {
    EnsureBound();
    const AnimatorController* ctl = runtimeAnimatorController.get();
    const int s = ctl ? ctl->FindState(stateName) : -1;
    if (s < 0) {
        Debug::LogWarning("Animator.Play: state '" + stateName + "' could not be found");
        return;
    }
    Enter(s, normalizedTime, 0.0f);
}

void Animator::CrossFade(const std::string& stateName, float seconds) {
    EnsureBound();
    const AnimatorController* ctl = runtimeAnimatorController.get();
    const int s = ctl ? ctl->FindState(stateName) : -1;
    if (s < 0) {
        Debug::LogWarning("Animator.CrossFade: state '" + stateName + "' could not be found");
        return;
    }
    Enter(s, 0.0f, seconds);
}

// Null stands for no controller, an index out of range or a state without a clip, and callers
// treat the three alike.
const AnimationClip* Animator::Clip(int state) const {
    const AnimatorController* ctl = runtimeAnimatorController.get();
    if (!ctl || state < 0 || static_cast<size_t>(state) >= ctl->states.size()) return nullptr;
    return ctl->states[static_cast<size_t>(state)].clip.get();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    const AnimatorController* ctl = runtimeAnimatorController.get();
    if (!ctl || current_.state < 0) return info;
    info.name = ctl->states[static_cast<size_t>(current_.state)].name;
    info.nameHash = StringToHash(info.name);
    if (const AnimationClip* c = Clip(current_.state)) {
        info.length = c->length;
        info.loop = c->loop;
        // The state's clock isn't wrapped at the loop, so this counts loops too: 3.0 s in a 1.2 s
        // clip gives 2.5.
        info.normalizedTime = current_.time / c->length;
    }
    return info;
}

// False whenever fade_ is 0, which also keeps Pose from dividing by zero.
bool Animator::IsInTransition(int) const { return fade_ > 0.0f && fadeElapsed_ < fade_; }

void Animator::Enter(int state, float normalizedTime, float fade) {
    if (state < 0) return;
    // Only one outgoing state is kept. Entering a state in the middle of a fade drops the older
    // one, and the new blend starts from the state that was fading in.
    previous_ = current_;
    // The very first state has nothing to blend from, so its fade is forced to 0.
    fade_ = previous_.state >= 0 ? std::max(fade, 0.0f) : 0.0f;
    fadeElapsed_ = 0.0f;
    current_.state = state;
    const AnimationClip* c = Clip(state);
    current_.time = c ? normalizedTime * c->length : 0.0f;
    // The stored root position belongs to the old clip. Measuring the new clip against it would
    // shove the object by the difference between the two.
    rootValid_ = false;
}

// The state's own speed times its speed parameter, if it names one: 1.5 with a parameter of 2
// gives 3. A parameter that doesn't exist leaves the speed as it is.
float Animator::StateSpeed(int state) const {
    const AnimatorController* ctl = runtimeAnimatorController.get();
    if (!ctl || state < 0) return 0.0f;
    const auto& s = ctl->states[static_cast<size_t>(state)];
    float v = s.speed;
    if (!s.speedParameter.empty())
        if (const Param* p = FindParam(StringToHash(s.speedParameter))) v *= p->f;
    return v;
}

// True when the exit time, if there is one, has been reached and every condition holds. A
// transition with neither holds at once.
bool Animator::ConditionsHold(const AnimatorController::Transition& t, float prevTime, float time) const {
    if (t.hasExitTime) {
        const AnimationClip* c = Clip(current_.state);
        // A state without a clip counts as one second long, so its exit time is in seconds.
        const float len = c ? c->length : 1.0f;
        const float a = prevTime / len, b = time / len;
        // From the second loop on, the exit time must be crossed within the step. For exit time
        // 0.8, going from 1.7 to 1.9 compares floor(1.1) with floor(0.9) and passes; going from
        // 1.9 to 2.1 gives 1 both times and doesn't.
        bool reached = b >= t.exitTime;
        // A looping state reaches its exit time once every loop.
        if (c && c->loop && t.exitTime < 1.0f && b >= 1.0f)
            reached = std::floor(b - t.exitTime) > std::floor(a - t.exitTime) || (a <= t.exitTime && b >= t.exitTime);
        if (!reached) return false;
    }
    const AnimatorController* ctl = runtimeAnimatorController.get();
    for (const auto& cond : t.conditions) {
        const Param* p = FindParam(StringToHash(cond.parameter));
        // A condition on an unknown parameter blocks the transition.
        if (!p) return false;
        bool ok = false;
        switch (cond.mode) {
            case AnimatorController::Mode::If: ok = p->b; break;
            case AnimatorController::Mode::IfNot: ok = !p->b; break;
            case AnimatorController::Mode::Greater:
                ok = (p->type == AnimatorParameterType::Int ? static_cast<float>(p->i) : p->f) > cond.threshold;
                break;
            case AnimatorController::Mode::Less:
                ok = (p->type == AnimatorParameterType::Int ? static_cast<float>(p->i) : p->f) < cond.threshold;
                break;
            // Equality works on whole numbers: the threshold is cut as well, so 2.9 compares as 2.
            case AnimatorController::Mode::Equals: ok = p->i == static_cast<int>(cond.threshold); break;
            case AnimatorController::Mode::NotEqual: ok = p->i != static_cast<int>(cond.threshold); break;
        }
        if (!ok) return false;
    }
    (void)ctl;
    return true;
}

// Takes at most one transition per call, the first in the controller's list that holds within each
// pass.
bool Animator::CheckTransitions(float dt) {
    const AnimatorController* ctl = runtimeAnimatorController.get();
    if (!ctl || current_.state < 0) return false;
    const std::string& here = ctl->states[static_cast<size_t>(current_.state)].name;
    const float prevTime = current_.time - dt * speed * StateSpeed(current_.state);
    for (int pass = 0; pass < 2; ++pass) {  // transitions from any state win over the state's own
        for (const auto& t : ctl->transitions) {
            const bool any = t.from == "Any";
            if ((pass == 0) != any) continue;
            if (!any && t.from != here) continue;
            if (any && t.to == here && !t.canTransitionToSelf) continue;
            // All conditions are tested before any trigger is cleared, so a transition that fails
            // on another condition leaves its triggers set.
            if (!ConditionsHold(t, prevTime, current_.time)) continue;
            // Triggers are used up by the transition that reads them.
            for (const auto& cond : t.conditions)
                if (Param* p = FindParam(StringToHash(cond.parameter)); p && p->type == AnimatorParameterType::Trigger)
                    p->b = false;
            Enter(ctl->FindState(t.to), 0.0f, t.duration);
            return true;
        }
    }
    return false;
}

// Fires the events between two readings of the state's clock, in loop order and then in the clip's
// own order.
void Animator::FireEvents(int state, float from, float to) {
    const AnimationClip* c = Clip(state);
    if (!c || c->events.empty() || to <= from) return;
    const float len = c->length;
    // Times are in the state; looping clips repeat their events each loop.
    std::vector<const AnimationClip::Event*> due;
    const int firstLoop = c->loop ? static_cast<int>(std::floor(from / len)) : 0;
    const int lastLoop = c->loop ? static_cast<int>(std::floor(to / len)) : 0;
    for (int loop = firstLoop; loop <= lastLoop; ++loop)
        for (const auto& e : c->events) {
            // Moves the event onto the state's clock. With a 1.2 s looping clip and an event at
            // 0.9, the second loop's event falls at 2.1 and fires in a step from 2.0 to 2.2.
            const float at = static_cast<float>(loop) * len + e.time;
            // The start is left out and the end included, so an event exactly on a frame boundary
            // fires once. The next line makes up for an event at time 0, which would otherwise
            // never come after the start.
            if (at > from && at <= to) due.push_back(&e);
            if (from == 0.0f && at == 0.0f && loop == 0) due.push_back(&e);
        }
    const Ref<Animator> self(this);
    for (const auto* e : due) {
        MethodArgs args;
        switch (e->arg) {
            case AnimationClip::Event::Arg::String: args.emplace_back(e->stringParameter); break;
            case AnimationClip::Event::Arg::Int: args.emplace_back(e->intParameter); break;
            case AnimationClip::Event::Arg::Float: args.emplace_back(e->floatParameter); break;
            case AnimationClip::Event::Arg::None: break;
        }
        bool received = false;
        // Works on a copy of the component list, because a handler may add or remove components
        // during the loop. Each component with a method of that name gets the event, and ones
        // destroyed meanwhile are skipped.
        std::vector<Ref<Component>> comps;
        for (const auto& comp : gameObject()->components()) comps.emplace_back(comp.get());
        for (auto& r : comps)
            if (Component* comp = r.get())
                if (const MethodTable::Invoker* fn = comp->Methods().Find(e->function)) {
                    (*fn)(*comp, args);
                    received = true;
                }
        if (!received) Debug::LogError("AnimationEvent '" + e->function + "' on '" + name() + "' has no receiver!");
        // A handler may have destroyed this animator, after which no member may be touched.
        if (!self) return;
    }
}

// Evaluates one state's clip into a value per channel. Channels the clip doesn't touch stay
// neutral, zero or a scale of one, which leaves them at rest. Looping time wraps, so 3.0 s in a
// 1.2 s clip reads 0.6; otherwise the last pose is held.
void Animator::Sample(const Playback& p, std::vector<Vector3>& values, std::vector<bool>& touched) const {
    values.assign(channels_.size(), Vector3::zero());
    touched.assign(channels_.size(), false);
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].kind == AnimationClip::Property::Scale) values[i] = Vector3::one();
    const AnimationClip* c = Clip(p.state);
    if (!c) return;
    float t = p.time;
    if (c->loop)
        t = std::fmod(t, c->length);
    else
        t = std::min(t, c->length);
    for (const auto& cv : c->curves)
        for (size_t i = 0; i < channels_.size(); ++i)
            if (channels_[i].bone == cv.bone && channels_[i].kind == cv.kind) {
                values[i] = cv.Sample(t);
                touched[i] = true;
            }
}

void Animator::Pose() {
    // The rest pose is taken when the first frame is shown, after whoever made the rig placed it.
    if (!restTaken_) Rebind();
    Sample(current_, values_, touched_);
    if (IsInTransition()) {
        Sample(previous_, prevValues_, prevTouched_);
        // The weight runs from 0 to 1 over the fade. After 0.1 s of a 0.3 s fade, an angle going
        // from 30 to 0 stands at 20. Euler angles are blended number by number, before they become
        // rotations.
        const float w = fadeElapsed_ / fade_;
        for (size_t i = 0; i < values_.size(); ++i) {
            values_[i] = prevValues_[i] + (values_[i] - prevValues_[i]) * w;
            touched_[i] = touched_[i] || prevTouched_[i];
        }
    }
    for (size_t i = 0; i < channels_.size(); ++i) {
        Channel& ch = channels_[i];
        Transform* t = ch.target.get();
        if (!t) continue;
        const Vector3 v = values_[i];
        switch (ch.kind) {
            // Multiplied on the right of the rest rotation, so the clip turns the bone about its
            // own resting axes.
            case AnimationClip::Property::Rotation: t->SetLocalRotation(ch.restRotation * Quaternion::Euler(v)); break;
            case AnimationClip::Property::Scale: t->SetLocalScale(Vector3::Scale(ch.restScale, v)); break;
            case AnimationClip::Property::Position:
                if (!ch.root)
                    t->SetLocalPosition(ch.restPosition + v);
                else if (!applyRootMotion)
                    t->SetLocalPosition(ch.restPosition + v);  // shown in place
                else
                    ApplyRootMotion(*t);
                break;
        }
    }
    // Runs after the channels, so attached objects follow this frame's bones rather than the last
    // one's.
    for (auto& f : follows_)
        if (Transform* o = f.object.get())
            if (Transform* b = f.bone.get()) o->SetPositionAndRotation(b->TransformPoint(f.offset), b->rotation() * f.rotation);
}

// Reads the current clip's root curve directly, not the blended values, so during a fade only the
// state being entered moves the object. The first call after a state change only records a
// starting point.
void Animator::ApplyRootMotion(Transform& t) {
    // Root motion moves the object itself by the clip's change since the last frame.
    const AnimationClip* c = Clip(current_.state);
    const AnimationClip::Curve* cv = nullptr;
    if (c)
        for (const auto& x : c->curves)
            if (x.bone.empty() && x.kind == AnimationClip::Property::Position) cv = &x;
    if (!cv) {
        rootValid_ = false;
        return;
    }
    const float len = c->length;
    const int loop = c->loop ? static_cast<int>(std::floor(current_.time / len)) : 0;
    const float local = c->loop ? current_.time - static_cast<float>(loop) * len : std::min(current_.time, len);
    const Vector3 v = cv->Sample(local);
    if (rootValid_) {
        const int k = loop - lastRootLoop_;
        const Vector3 start = cv->Sample(0.0f), end = cv->Sample(len);
        // After a loop boundary the step is the rest of the old loop, the whole loops between and
        // the start of the new one. With a curve from 0 to 2, going from 1.8 to 0.3 in the next
        // loop gives 0.2 + 0 + 0.3 = 0.5; one more loop between adds 2.
        const Vector3 delta = k <= 0 ? v - lastRoot_
                                     : (end - lastRoot_) + (end - start) * static_cast<float>(k - 1) + (v - start);
        // The step is turned by the object's rotation, so a clip that moves forward carries it the
        // way it faces.
        t.SetLocalPosition(t.localPosition() + t.localRotation() * delta);
    }
    lastRoot_ = v;
    lastRootLoop_ = loop;
    rootValid_ = true;
}

void Animator::Advance(float dt) {
    EnsureBound();
    if (!bound_ || current_.state < 0) return;
    // A negative speed or dt stands still instead of playing backwards.
    const float step = std::max(0.0f, dt * speed);
    const float before = current_.time;
    current_.time += step * StateSpeed(current_.state);
    if (IsInTransition()) {
        // The outgoing state goes on playing while it fades, but its events no longer fire.
        previous_.time += step * StateSpeed(previous_.state);
        fadeElapsed_ += step;
    }
    const int state = current_.state;
    const Ref<Animator> self(this);
    // Events come before the transition check, so one near the end of a state still fires in the
    // frame that leaves it.
    FireEvents(state, before, current_.time);
    // An event handler may have destroyed or disabled this animator, and posing must not follow
    // either.
    if (!self || !isActiveAndEnabled()) return;
    // If a handler switched to another state, that choice stands for this frame, since the step
    // just played belongs to the old state.
    if (current_.state == state) CheckTransitions(step);
    Pose();
}

}  // namespace eng
