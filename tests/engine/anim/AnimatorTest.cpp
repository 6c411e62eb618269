/*
 * Drives an Animator through the real player loop and checks its states, the bone poses it writes
 * and the methods its clip events call. The fixture builds short linear clips, a controller of
 * five states and a small model of root, hips and arm, so that each expected pose can be worked
 * out by hand. Tests set parameters or call Play and CrossFade, run a number of frames, then read
 * the state, the transforms or the event log. A last test, without the fixture, feeds broken
 * controllers and clips to Validate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ContentError.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/MethodTable.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace eng;

namespace {

using Trigger = AnimatorParameterType;
using Mode = AnimatorController::Mode;

// Hears clip events.
class EventSink : public Component {
public:
    // Events in the order they arrived, with their argument, so one comparison checks order, count
    // and values.
    std::vector<std::string> heard;
    void Done(std::string s) { heard.push_back("Done " + s); }
    void Weapon(int on) { heard.push_back("Weapon " + std::to_string(on)); }
    void Step() { heard.push_back("Step"); }
    void RegisterMethods(MethodTable& t) override {
        // Clip events name their method by string, so a method has to be added here to be found.
        // The three cover a string argument, an int argument and none.
        t.Add("Done", &EventSink::Done);
        t.Add("Weapon", &EventSink::Weapon);
        t.Add("Step", &EventSink::Step);
    }
};

std::unique_ptr<AnimationClip> MakeClip(float length, bool loop, std::vector<AnimationClip::Curve> curves,
                                        std::vector<AnimationClip::Event> events = {}) {
    auto c = std::make_unique<AnimationClip>();
    c->length = length;
    c->loop = loop;
    c->curves = std::move(curves);
    c->events = std::move(events);
    // Validated at once, so that a mistake in a test clip fails here and not as an odd pose later.
    c->Validate("test");
    return c;
}

// Each key is a row of time, x, y and z. Smoothing is off so that values between keys are linear:
// from 0 to 90 degrees over one second gives 45 at 0.5 s.
AnimationClip::Curve Curve(const std::string& bone, const std::string& prop, std::vector<std::vector<float>> keys) {
    AnimationClip::Curve c;
    c.bone = bone;
    c.property = prop;
    c.keys = std::move(keys);
    c.smooth = false;
    return c;
}

// The threshold matters to comparisons such as Equals; If conditions leave it at 0.
AnimatorController::Condition Cond(const std::string& p, Mode m, float threshold = 0) {
    AnimatorController::Condition c;
    c.parameter = p;
    c.mode = m;
    c.threshold = threshold;
    return c;
}

// By default the switch is immediate and driven by conditions alone. exitTime is a fraction of the
// clip, so 1 means its end.
AnimatorController::Transition Tr(const std::string& from, const std::string& to,
                                  std::vector<AnimatorController::Condition> conds, float duration = 0,
                                  bool exit = false, float exitTime = 1) {
    AnimatorController::Transition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conds);
    t.duration = duration;
    t.hasExitTime = exit;
    t.exitTime = exitTime;
    return t;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Global engine state is reset before and after each test, so that objects or triggers of
        // one test cannot reach the next.
        GlobalState::ResetAll();
        SceneManager::CreateScene("Anim");
        // Idle drives only the arm, and holds it at rest. The hips and the root have no curve
        // here, which lets tests see them fall back to their rest pose.
        idle = MakeClip(1.0f, true, {Curve("Hips/ArmL", "rotation", {{0, 0, 0, 0}, {1, 0, 0, 0}})});
        // The arm swings from 0 to 90 degrees about z over one second; the hips bob.
        run = MakeClip(1.0f, true,
                       {Curve("Hips/ArmL", "rotation", {{0, 0, 0, 0}, {1, 0, 0, 90}}),
                        Curve("Hips", "position", {{0, 0, 0, 0}, {1, 0, 1, 0}})},
                       {Event(0.5f, "Step")});
        // Done sits exactly on the end of the clip, the moment at which the exit transition leaves
        // the state, so the event must not be lost to the switch.
        attack = MakeClip(0.5f, false, {Curve("Hips/ArmL", "rotation", {{0, 90, 0, 0}, {0.5f, 90, 0, 0}})},
                          {Event(0.1f, "Weapon", 1), Event(0.5f, "Done", "Atk")});
        danceA = MakeClip(1.0f, true, {Curve("Hips", "rotation", {{0, 0, 0, 0}, {1, 0, 360, 0}})});
        // The empty bone name is the animated object itself, which makes this the clip for root
        // motion: 2 units forward in each loop.
        danceB = MakeClip(1.0f, true, {Curve("", "position", {{0, 0, 0, 0}, {1, 0, 0, 2}})});

        ctl = std::make_unique<AnimatorController>();
        // Rate starts at 1 so that Run plays at normal speed unless a test changes it.
        ctl->parameters = {{"Move", Trigger::Trigger}, {"Idle", Trigger::Trigger}, {"Atk", Trigger::Trigger},
                           {"Dance", Trigger::Trigger}, {"DanceID", Trigger::Int}, {"Rate", Trigger::Float, 1}};
        auto state = [](const char* n, AnimationClip* c, const char* speedParam = "") {
            AnimatorController::State s;
            s.name = n;
            s.clip = c;
            s.speedParameter = speedParam;
            return s;
        };
        ctl->states = {state("Idle", idle.get()), state("Run", run.get(), "Rate"), state("Attack", attack.get()),
                       state("DanceA", danceA.get()), state("DanceB", danceB.get())};
        ctl->defaultState = "Idle";
        // Any matches whichever state is current. Attack returns without a condition, by exit time
        // alone. The two dances share one trigger and differ only in the value of DanceID.
        ctl->transitions = {
            Tr("Idle", "Run", {Cond("Move", Mode::If)}),
            Tr("Run", "Idle", {Cond("Idle", Mode::If)}),
            Tr("Any", "Attack", {Cond("Atk", Mode::If)}),
            Tr("Attack", "Idle", {}, 0, true, 1.0f),
            Tr("Idle", "DanceA", {Cond("Dance", Mode::If), Cond("DanceID", Mode::Equals, 0)}),
            Tr("Idle", "DanceB", {Cond("Dance", Mode::If), Cond("DanceID", Mode::Equals, 1)}),
        };
        ctl->Validate("test");

        root = GameObject::Create("Model");
        auto* hips = GameObject::Create("Hips", root->transform());
        // The rest pose is hips at height 1 and the arm at (-0.5, 0.5, 0). Position curves add to
        // it, so the tests below depend on these numbers.
        hips->transform()->SetLocalPosition({0, 1, 0});
        arm = GameObject::Create("ArmL", hips->transform())->transform();
        arm->SetLocalPosition({-0.5f, 0.5f, 0});
        // The sink sits on the same object as the animator, where its clip events find their
        // receiver.
        sink = root->AddComponent<EventSink>();
        animator = root->AddComponent<Animator>();
        animator->runtimeAnimatorController = ctl.get();
        this->hips = hips->transform();
    }
    void TearDown() override { GlobalState::ResetAll(); }
    // The base form leaves the argument kind at its default. The two overloads set the value and
    // the kind together, since the kind tells which of the stored parameters is passed.
    static AnimationClip::Event Event(float t, const char* fn) {
        AnimationClip::Event e;
        e.time = t;
        e.function = fn;
        return e;
    }
    static AnimationClip::Event Event(float t, const char* fn, int v) {
        auto e = Event(t, fn);
        e.intParameter = v;
        e.arg = AnimationClip::Event::Arg::Int;
        return e;
    }
    static AnimationClip::Event Event(float t, const char* fn, const char* s) {
        auto e = Event(t, fn);
        e.stringParameter = s;
        e.arg = AnimationClip::Event::Arg::String;
        return e;
    }
    // At the default step 20 frames make one second, and the frame counts in the tests are worked
    // out from that.
    static void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) PlayerLoop::RunFrame(dt);
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo().name; }

    // The states hold plain pointers to these clips. Declared before ctl, they are destroyed after
    // it.
    std::unique_ptr<AnimationClip> idle, run, attack, danceA, danceB;
    std::unique_ptr<AnimatorController> ctl;
    GameObject* root = nullptr;
    Transform* hips = nullptr;
    Transform* arm = nullptr;
    Animator* animator = nullptr;
    EventSink* sink = nullptr;
};

TEST_F(AnimatorTest, TriggersDriveTransitionsAndAreUsedUpOnce) {
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    animator->SetTrigger("Move");
    Frames(1);
    EXPECT_EQ(State(), "Run");
    EXPECT_FALSE(animator->GetBool("Move"));  // consumed
    // A trigger no transition reads stays set until one does.
    animator->SetTrigger("Dance");
    // Run has no transition that reads Dance, so trigger and integer both wait through these
    // frames.
    animator->SetInteger("DanceID", 1);
    Frames(3);
    EXPECT_EQ(State(), "Run");
    EXPECT_TRUE(animator->GetBool("Dance"));
    animator->SetTrigger("Idle");
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    // Only one transition is taken per frame: the last frame went from Run to Idle, and it takes
    // this one to act on the pending Dance.
    Frames(1);
    EXPECT_EQ(State(), "DanceB");  // the pending dance fired, and the integer chose it
    // Resetting a trigger withdraws it.
    animator->Play("Idle");
    animator->SetTrigger("Dance");
    // Set and withdrawn before any frame runs, so the animator never acts on it, although DanceID
    // is still 1 and Idle could go to DanceB.
    animator->ResetTrigger("Dance");
    Frames(2);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeReturnsFromOnceClipAndEventsCallMethods) {
    Frames(1);
    animator->SetTrigger("Atk");
    Frames(1);
    EXPECT_EQ(State(), "Attack");
    Frames(12);  // 0.6 s: past the end of the 0.5 s clip
    EXPECT_EQ(State(), "Idle");
    // Each event is heard once, although the frames run past the end of the clip and into Idle.
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"Weapon 1", "Done Atk"}));
    // A looping clip fires its events once per loop.
    sink->heard.clear();
    animator->Play("Run");
    // Three loops of one second pass the event at 0.5, 1.5 and 2.5 s.
    Frames(60);  // 3 s
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"Step", "Step", "Step"}));
}

TEST_F(AnimatorTest, ClipsPoseBonesRelativeToRestAndPlayJumps) {
    animator->Play("Run", -1, 0.5f);
    // A pose is written only when a frame runs. The tiny step does that while adding just 0.009
    // degrees to the arm.
    Frames(1, 0.0001f);
    EXPECT_NEAR(arm->localEulerAngles().z, 45.0f, 0.1f);
    EXPECT_NEAR(hips->localPosition().y, 1.5f, 1e-3f);  // rest 1 + 0.5
    EXPECT_NEAR(arm->localPosition().x, -0.5f, 1e-5f);  // untouched channel stays at rest
    // Back to idle: the arm returns to its rest rotation, the hips to rest height.
    animator->Play("Idle");
    Frames(1, 0.0001f);
    // Measured as an angle between rotations, because a slight negative turn would read as nearly
    // 360 in Euler angles.
    EXPECT_NEAR(Quaternion::Angle(arm->localRotation(), Quaternion::identity()), 0.0f, 0.1f);
    // Idle has no curve for the hips, so this shows that a channel the new clip leaves alone
    // returns to rest and does not keep the 1.5 from Run.
    EXPECT_NEAR(hips->localPosition().y, 1.0f, 1e-3f);

    std::vector<std::string> errors;
    // The sink refers to the local vector, so it is taken out again before the vector goes away.
    Debug::SetSink([&](LogType, const std::string& m) { errors.push_back(m); });
    animator->Play("Nowhere");
    Debug::SetSink({});
    EXPECT_EQ(State(), "Idle");
    // An unknown state gives one message and leaves the current state as it was.
    ASSERT_EQ(errors.size(), 1u);
}

TEST_F(AnimatorTest, CrossFadeBlendsBetweenStates) {
    ctl->transitions[0].duration = 0.2f;
    animator->Play("Run", -1, 0.5f);  // arm at 45
    Frames(1, 0.0001f);
    animator->CrossFade("Idle", 0.2f);  // idle holds the arm at 0
    // Half of the 0.2 s fade. The state being left keeps playing during it, so its arm goes from
    // 45 to 54 and the blend with 0 gives 27; had it stood still, 22.5 would miss the tolerance.
    Frames(1, 0.1f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(arm->localEulerAngles().z, (45.0f + 9.0f) * 0.5f, 1.0f);  // halfway, run moved on to 54
    // Another 0.3 s, well past the 0.1 s that remain of the fade.
    Frames(3, 0.1f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(Quaternion::Angle(arm->localRotation(), Quaternion::identity()), 0.0f, 0.1f);
}

TEST_F(AnimatorTest, SpeedAndSpeedParameterScaleTime) {
    struct Case {
        float speed, rate, seconds, expectedNormalized;
    };
    // Expected is speed * rate * seconds, as the clip lasts one second: 2 * 1 * 0.25 gives 0.5.
    // Speed 0 must stay at the start for the whole second.
    const Case cases[] = {{1, 1, 0.5f, 0.5f}, {2, 1, 0.25f, 0.5f}, {1, 2, 0.25f, 0.5f}, {1, 0.5f, 0.5f, 0.25f}, {0, 1, 1, 0}};
    for (const auto& c : cases) {
        animator->speed = c.speed;
        animator->SetFloat("Rate", c.rate);
        animator->Play("Run");
        // Adding 0.5 rounds to the nearest frame, so a quotient just under 5 still gives 5. The
        // Play before it has to restart Run from 0 each time, or the cases would add up.
        Frames(static_cast<int>(c.seconds / 0.05f + 0.5f));
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, c.expectedNormalized, 1e-3f)
            << c.speed << " " << c.rate;
    }
}

TEST_F(AnimatorTest, RootMotionSwitchMovesObjectOrKeepsItInPlace) {
    root->transform()->SetPosition({10, 0, 0});
    // Rebind comes after the move, so that x = 10 belongs to the rest pose that the clip is added
    // to and Idle returns to.
    animator->Rebind();
    animator->applyRootMotion = false;
    animator->Play("DanceB");
    Frames(10);  // 0.5 s: shown one unit forward, in place
    EXPECT_NEAR(root->transform()->position().z, 1.0f, 0.05f);
    animator->Play("Idle");
    Frames(1);
    // Without root motion the offset was only part of the pose, so it vanishes with the clip.
    EXPECT_NEAR(root->transform()->position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(root->transform()->position().x, 10.0f, 1e-4f);

    animator->applyRootMotion = true;
    animator->Play("DanceB");
    // Each wrap of the clip goes from 2 back to 0, and the object must carry on from where it is:
    // 2 s at 2 units a second give 4.
    Frames(40);  // two loops of two units each
    EXPECT_NEAR(root->transform()->position().z, 4.0f, 0.3f);
    animator->Play("Idle");
    Frames(2);
    EXPECT_NEAR(root->transform()->position().z, 4.0f, 0.3f);  // stays where it walked to
}

TEST_F(AnimatorTest, UnknownParametersAndMissingReceiversAreReported) {
    std::vector<std::string> lines;
    // Catches every message from here on, so the first line belongs to the unknown parameter and
    // the last to the events.
    Debug::SetSink([&](LogType, const std::string& m) { lines.push_back(m); });
    animator->SetFloat("Nope", 1);
    EXPECT_EQ(animator->GetFloat("Nope"), 0.0f);
    auto* other = GameObject::Create("Other");
    // This object has no EventSink, so the events of Attack find no method to call. The 0.6 s
    // below pass both of them.
    auto* a2 = other->AddComponent<Animator>();
    a2->runtimeAnimatorController = ctl.get();
    a2->Play("Attack");
    Frames(12);
    // Taken out before the ASSERT, which returns on failure and would leave the sink holding a
    // dead vector.
    Debug::SetSink({});
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[0].find("does not exist"), std::string::npos);
    EXPECT_NE(lines.back().find("has no receiver"), std::string::npos);
}

TEST(AnimatorAssets, BadControllersAndClipsFailValidation) {
    AnimationClip clip;
    clip.curves = {Curve("Hips", "rotation", {{0, 0, 0, 0}})};
    clip.Validate("ok");
    using Edit = void (*)(AnimatorController&);
    // Each edit breaks one rule of an otherwise valid controller: states that do not exist, an
    // unknown parameter or one of the wrong type, a transition with neither condition nor exit
    // time, and a state without a clip.
    const Edit edits[] = {
        [](AnimatorController& c) { c.defaultState = "Nowhere"; },
        [](AnimatorController& c) { c.transitions[0].to = "Nowhere"; },
        [](AnimatorController& c) { c.transitions[0].from = "Nowhere"; },
        [](AnimatorController& c) { c.transitions[0].conditions[0].parameter = "Nope"; },
        [](AnimatorController& c) { c.transitions[0].conditions[0].parameter = "Rate"; },  // If on a float
        [](AnimatorController& c) { c.transitions[0].conditions.clear(); },               // never fires
        [](AnimatorController& c) { c.states[0].speedParameter = "Move"; },               // not a float
        [](AnimatorController& c) { c.states[0].clip = nullptr; },
    };
    int i = 0;
    for (Edit edit : edits) {
        // Built anew for each edit, so that breakages do not pile up. It must pass Validate first,
        // which proves that the later throw comes from the edit.
        AnimatorController c;
        c.parameters = {{"Move", Trigger::Trigger}, {"Rate", Trigger::Float, 1}};
        AnimatorController::State s;
        s.name = "Idle";
        s.clip = &clip;
        c.states = {s};
        c.defaultState = "Idle";
        c.transitions = {Tr("Any", "Idle", {Cond("Move", Mode::If)})};
        c.transitions[0].canTransitionToSelf = true;
        EXPECT_NO_THROW(c.Validate("base"));
        edit(c);
        EXPECT_THROW(c.Validate("bad"), ContentError) << "edit " << i;
        ++i;
    }
    // In order: a row of three numbers where four are needed, times that run backwards, and a
    // curve with no keys.
    const std::vector<std::vector<float>> badKeys[] = {{{0, 0, 0}}, {{1, 0, 0, 0}, {0.5f, 0, 0, 0}}, {}};
    for (const auto& keys : badKeys) {
        AnimationClip c;
        c.curves = {Curve("Hips", "rotation", keys)};
        EXPECT_THROW(c.Validate("bad"), ContentError);
    }
    AnimationClip wrongProperty;
    wrongProperty.curves = {Curve("Hips", "colour", {{0, 0, 0, 0}})};
    EXPECT_THROW(wrongProperty.Validate("bad"), ContentError);
    AnimationClip lateEvent;
    lateEvent.length = 1.0f;
    AnimationClip::Event e;
    // The event lies at 2 s in a clip of 1 s, where playback could never reach it.
    e.time = 2.0f;
    e.function = "Done";
    lateEvent.events = {e};
    EXPECT_THROW(lateEvent.Validate("bad"), ContentError);
}

}  // namespace
