/*
 * Loads keyed curves and timed events, checks them, and samples a curve at a given time.
 * Validation does more than reject bad data: it turns each property name into the kind that
 * sampling and the animator go by, and it sorts the events by time. Sampling does no checks of its
 * own on the keys' shape or order, so a clip has to pass validation before it is played.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/ContentError.h"
#include "engine/core/Fields.h"
#include "engine/core/Resources.h"

namespace eng {

// kind is not passed through here, since Validate derives it from property.
void AnimationClip::Curve::Reflect(Fields& f) {
    f("bone", bone);
    f("property", property);
    f("keys", keys);
    f("smooth", smooth);
}

// The value that leaves a bone at rest: scale is multiplied in, so it is one, while rotation and
// position are added, so it is zero.
Vector3 AnimationClip::Curve::Neutral() const { return kind == Property::Scale ? Vector3::one() : Vector3::zero(); }

Vector3 AnimationClip::Curve::Sample(float t) const {
    if (keys.empty()) return Neutral();
    auto at = [this](size_t i) { return Vector3{keys[i][1], keys[i][2], keys[i][3]}; };
    // Outside the keyed range the nearest end value is held; nothing is extrapolated.
    if (t <= keys.front()[0]) return at(0);
    if (t >= keys.back()[0]) return at(keys.size() - 1);
    size_t i = 1;
    while (i < keys.size() && keys[i][0] < t) ++i;
    const float t0 = keys[i - 1][0], t1 = keys[i][0];
    float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
    // Smoothstep, flat at both keys. With keys at 0 and 0.6 and t = 0.15, u goes from 0.25 to
    // 0.15625, so a value running from -20 to 40 gives -10.625 instead of -5.
    if (smooth) u = u * u * (3.0f - 2.0f * u);
    return at(i - 1) + (at(i) - at(i - 1)) * u;
}

void AnimationClip::Event::Reflect(Fields& f) {
    f("time", time);
    f("function", function);
    // The key that is present picks the argument. With several present the last check wins, so
    // "string" together with "float" gives Float.
    if (f.reading()) {
        if (f.has("string")) arg = Arg::String;
        if (f.has("int")) arg = Arg::Int;
        if (f.has("float")) arg = Arg::Float;
    }
    if (!f.writing() || arg == Arg::String) f("string", stringParameter);
    if (!f.writing() || arg == Arg::Int) f("int", intParameter);
    if (!f.writing() || arg == Arg::Float) f("float", floatParameter);
    // The kind is carried over as an int, so a clone need not infer it from which keys are
    // present.
    if (f.cloning()) {
        int a = static_cast<int>(arg);
        f("arg", a);
        arg = static_cast<Arg>(a);
    }
}

void AnimationClip::Reflect(Fields& f) {
    f("length", length);
    f("loop", loop);
    f("curves", curves);
    f("events", events);
}

void AnimationClip::OnLoaded() { Validate(Resources::PathOf(this).empty() ? "AnimationClip" : Resources::PathOf(this)); }

void AnimationClip::Validate(const std::string& file) {
    // Written as a negation so that NaN is rejected too. The animator divides by this length.
    if (!(length > 0.0f)) throw ContentError(file, "length", "expected a length above 0 seconds");
    for (size_t c = 0; c < curves.size(); ++c) {
        Curve& cv = curves[c];
        const std::string path = "curves[" + std::to_string(c) + "]";
        if (cv.property == "rotation")
            cv.kind = Property::Rotation;
        else if (cv.property == "position")
            cv.kind = Property::Position;
        else if (cv.property == "scale")
            cv.kind = Property::Scale;
        else
            throw ContentError(file, path + ".property", "expected rotation, position or scale");
        if (cv.keys.empty()) throw ContentError(file, path + ".keys", "expected at least one key");
        for (size_t k = 0; k < cv.keys.size(); ++k) {
            const std::string kp = path + ".keys[" + std::to_string(k) + "]";
            if (cv.keys[k].size() != 4) throw ContentError(file, kp, "expected [time, x, y, z]");
            // Equal times are allowed and make a step: the value jumps from one key to the next at
            // that moment.
            if (k > 0 && cv.keys[k][0] < cv.keys[k - 1][0]) throw ContentError(file, kp, "key times must not go back");
        }
    }
    for (size_t e = 0; e < events.size(); ++e) {
        const std::string path = "events[" + std::to_string(e) + "]";
        if (events[e].function.empty()) throw ContentError(file, path + ".function", "expected a method name");
        if (events[e].time < 0.0f || events[e].time > length)
            throw ContentError(file, path + ".time", "expected a time within the clip");
    }
    // Stable, so events with the same time keep their order in the file, which is also the order
    // they fire in.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
}

}  // namespace eng
