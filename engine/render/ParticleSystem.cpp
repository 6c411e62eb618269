/*
 * Simulates particles on the CPU. Update, or Simulate in fixed slices, drives Step, which first
 * ages, moves and drops the living particles, then advances the emitter clock, adds up what rate,
 * distance and bursts owe, and hands the total to Spawn. Play, Pause and Stop only change the
 * flags and clocks that Step reads. Once emission has stopped and the last particle is gone,
 * FinishStop reports it and applies the stop action. Enabled systems are also kept in a shared
 * list that doesn't own them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {

// Names stand in the order of the enumerators, so a new shape needs its name at the matching
// place; the same goes for the two tables below.
template <>
struct EnumNames<ParticleShape> {
    static constexpr const char* names[] = {"Point", "Sphere", "Hemisphere", "Cone", "Box", "Circle"};
};
template <>
struct EnumNames<SimulationSpace> {
    static constexpr const char* names[] = {"Local", "World"};
};
template <>
struct EnumNames<ParticleStopAction> {
    static constexpr const char* names[] = {"None", "Disable", "Destroy"};
};

namespace {
constexpr float kDeg = 0.017453292f;
constexpr float kGravity = 9.81f;
std::vector<ParticleSystem*>& Systems() {
    static std::vector<ParticleSystem*> list;
    return list;
}
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::allSystems() { return Systems(); }
void ParticleSystem::OnEngineEnable() { Systems().push_back(this); }
void ParticleSystem::OnEngineDisable() { std::erase(Systems(), this); }

float ParticleSystem::Rand01() {
    // xorshift32: effects draw from their own stream and leave the game's generator alone.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits fit a float exactly, and dividing by their largest value makes both 0 and 1
    // possible results.
    return static_cast<float>(rng_ & 0xffffff) / static_cast<float>(0xffffff);
}

void ParticleSystem::Awake() {
    // Xorshift can't leave a zero state, so the drawn seed has its lowest bit forced on. A nonzero
    // seed field gives the same random sequence on each run.
    rng_ = seed ? seed : (Random::Next() | 1u);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
    // Distance covered while disabled must not count towards rateOverDistance.
    if (transform()) lastPosition_ = transform()->position();
}

void ParticleSystem::OnDisable() {
    // A hidden effect starts over when shown again, as a freshly placed one would.
    particles_.clear();
    if (playOnAwake) {
        // Play ignores a system that is already playing, so the flag is dropped first to get a
        // restart.
        playing_ = false;
        Play(false);
    }
}

void ParticleSystem::Play(bool withChildren) {
    // A stopped system starts from the beginning, a paused one resumes with its clocks and burst
    // counts kept, and one already running is left alone.
    if (!playing_ || paused_) {
        if (!paused_) {
            time_ = 0.0f;
            delayLeft_ = startDelay;
            emitAccumulator_ = 0.0f;
            distanceAccumulator_ = 0.0f;
            burstFired_.assign(bursts.size(), 0);
            if (transform()) lastPosition_ = transform()->position();
        }
        playing_ = true;
        paused_ = false;
        emitting_ = true;
        stopReported_ = false;
    }
    // The search can return this system as well, hence the test below. Passing false keeps each
    // child from searching its own children again.
    if (withChildren && gameObject())
        for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            if (ps != this) ps->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    emitting_ = false;
    playing_ = false;
    paused_ = false;
    if (clear) particles_.clear();
    if (withChildren && gameObject())
        for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            if (ps != this) ps->Stop(false, clear);
    // With particles still alive the report waits: Step makes it when the last one expires.
    if (particles_.empty()) FinishStop();
}

void ParticleSystem::Pause() { paused_ = true; }

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren && gameObject())
        for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            if (ps != this) ps->Clear(false);
}

void ParticleSystem::Emit(int count) {
    // Works without Play, since Step ages particles whether or not the system is playing. Clearing
    // stopReported_ lets the end of these particles be reported too.
    Spawn(count);
    stopReported_ = false;
}

void ParticleSystem::Simulate(float seconds) {
    const float step = 1.0f / 60.0f;
    while (seconds > 0.0f) {
        // Slices of at most 1/60 s keep long spans close to normal play: 0.04 s runs as two full
        // steps and one of about 0.0067 s. Calling Step directly also advances a paused system.
        Step(std::min(step, seconds));
        seconds -= step;
    }
}

void ParticleSystem::Update() {
    if (paused_) return;
    Step(Time::deltaTime);
}

void ParticleSystem::Spawn(int count) {
    const Transform* t = transform();
    const bool world = simulationSpace == SimulationSpace::World;
    // Particles beyond maxParticles are dropped, not saved for a later step.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vector3 pos, dir{0, 0, 1};
        switch (shape) {
            case ParticleShape::Point: dir = Vector3{Rand01() - 0.5f, Rand01() - 0.5f, Rand01() - 0.5f}.normalized(); break;
            case ParticleShape::Sphere:
            case ParticleShape::Hemisphere: {
                // An even z with an even angle around it spreads directions evenly over the
                // sphere; picking two even angles would crowd the poles.
                const float z = shape == ParticleShape::Hemisphere ? Rand01() : Rand01() * 2.0f - 1.0f;
                const float a = Rand01() * 6.2831853f;
                const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
                // Hemispheres open along +z, the emitter's forward.
                dir = Vector3{r * std::cos(a), r * std::sin(a), z};
                // The cube root fills the volume evenly. With radius 2, a draw of 0.125 gives
                // distance 1, and the inner half of the radius does hold an eighth of the volume.
                const float dist = emitFromShell ? radius : radius * std::cbrt(Rand01());
                pos = dir * dist;
                break;
            }
            case ParticleShape::Cone: {
                const float a = Rand01() * 6.2831853f;
                // The square root does the same for a disc: a draw of 0.25 lands at half the
                // radius, which encloses a quarter of the area.
                const float rr = emitFromShell ? 1.0f : std::sqrt(Rand01());
                const Vector3 onBase{std::cos(a) * rr, std::sin(a) * rr, 0};
                pos = onBase * radius;
                // The tilt grows with distance from the axis: a particle at the centre flies
                // straight along +z, one on the rim leans out by the full angle.
                const float spread = std::tan(angle * kDeg);
                dir = Vector3{onBase.x * spread, onBase.y * spread, 1.0f}.normalized();
                break;
            }
            case ParticleShape::Box:
                pos = Vector3{(Rand01() - 0.5f) * boxSize.x, (Rand01() - 0.5f) * boxSize.y, (Rand01() - 0.5f) * boxSize.z};
                dir = Vector3{0, 0, 1};
                break;
            case ParticleShape::Circle: {
                const float a = Rand01() * 6.2831853f;
                const float rr = emitFromShell ? 1.0f : std::sqrt(Rand01());
                dir = Vector3{std::cos(a), 0, std::sin(a)};
                pos = dir * (rr * radius);
                break;
            }
        }
        Particle p;
        // The floor keeps the division of age by lifetime in Step away from zero.
        p.lifetime = std::max(0.01f, RandRange(startLifetime));
        p.velocity = dir * RandRange(startSpeed);
        p.position = pos;
        // World particles are converted once, at birth, so later moves of the emitter don't carry
        // them along.
        if (world && t) {
            p.position = t->TransformPoint(pos);
            p.velocity = t->TransformDirection(p.velocity);
        }
        p.startSize = RandRange(startSize);
        // Size and colour are set for age zero here, because a newborn isn't aged until the next
        // step.
        p.size = p.startSize * sizeOverLifetime.x;
        p.rotation = RandRange(startRotation);
        p.angularVelocity = RandRange(angularVelocity);
        p.startColor = Color::Lerp(startColor, startColorB, Rand01());
        p.color = colorOverLifetime.empty() ? p.startColor : p.startColor * EvaluateGradient(0.0f);
        particles_.push_back(p);
    }
}

// Expects keys in ascending time and holds the end colours outside their range. Between keys at
// 0.2 and 0.6, t = 0.3 blends a quarter of the way.
Color ParticleSystem::EvaluateGradient(float t) const {
    if (colorOverLifetime.empty()) return Color::white();
    if (t <= colorOverLifetime.front().time) return colorOverLifetime.front().color;
    for (size_t i = 1; i < colorOverLifetime.size(); ++i) {
        const GradientKey& a = colorOverLifetime[i - 1];
        const GradientKey& b = colorOverLifetime[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
        }
    }
    return colorOverLifetime.back().color;
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f) return;
    // Age and move what is alive.
    const Vector3 gravity{0, -kGravity * gravityModifier, 0};
    // Clamped so that strong drag or a long step stops a particle instead of reversing it: drag 30
    // over 0.05 s would otherwise give -0.5.
    const float damping = std::max(0.0f, 1.0f - drag * dt);
    // Survivors are packed to the front in place and keep their order; w never overtakes r, so no
    // unread particle is overwritten.
    size_t w = 0;
    for (size_t r = 0; r < particles_.size(); ++r) {
        Particle p = particles_[r];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + gravity * dt) * damping;
        // velocityOverLifetime is added to the move alone, so it neither builds up in the velocity
        // nor gets damped.
        p.position += (p.velocity + velocityOverLifetime) * dt;
        p.rotation += p.angularVelocity * dt;
        const float life = p.age / p.lifetime;
        p.size = p.startSize * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * life);
        p.color = colorOverLifetime.empty() ? p.startColor : p.startColor * EvaluateGradient(life);
        particles_[w++] = p;
    }
    particles_.resize(w);

    if (playing_ && emitting_) {
        if (delayLeft_ > 0.0f) {
            // The step that uses up the delay emits nothing; the emitter clock starts with the
            // following one.
            delayLeft_ -= dt;
        } else {
            time_ += dt;
            // The fraction left over is carried on, so low rates still emit: 10 per second at 60
            // steps adds about 0.17 a step, one particle roughly every sixth step.
            emitAccumulator_ += rateOverTime * dt;
            int n = static_cast<int>(emitAccumulator_);
            emitAccumulator_ -= static_cast<float>(n);
            if (rateOverDistance > 0.0f && transform()) {
                const Vector3 now = transform()->position();
                distanceAccumulator_ += (now - lastPosition_).magnitude() * rateOverDistance;
                lastPosition_ = now;
                const int d = static_cast<int>(distanceAccumulator_);
                distanceAccumulator_ -= static_cast<float>(d);
                n += d;
            }
            for (size_t i = 0; i < bursts.size(); ++i) {
                const ParticleBurst& b = bursts[i];
                // Without an interval a burst fires once per cycle of the system.
                const int cycles = b.interval > 0.0f ? b.cycles : 1;
                int& fired = burstFired_[i];
                // The loop catches up after a long step: with time 0, interval 0.5 and 3 cycles, a
                // clock reaching 1.1 at once fires all three.
                while ((cycles == 0 || fired < cycles) && b.time + static_cast<float>(fired) * b.interval <= time_) {
                    n += b.count;
                    ++fired;
                }
            }
            Spawn(n);
            if (time_ >= duration) {
                if (looping) {
                    // The overshoot is kept so that loops don't drift: with duration 5, a clock of
                    // 5.01 becomes 0.01. Cleared counts let the bursts fire again.
                    time_ = std::fmod(time_, duration);
                    burstFired_.assign(bursts.size(), 0);
                } else {
                    emitting_ = false;
                    playing_ = false;
                }
            }
        }
    }
    if (!playing_ && particles_.empty()) FinishStop();
}

void ParticleSystem::FinishStop() {
    if (stopReported_) return;
    // Set before the callback, so a handler that calls Stop doesn't cause a second report. It
    // starts out true, so a system that never emitted reports nothing.
    stopReported_ = true;
    stopped.Invoke(this);
    if (stopAction == ParticleStopAction::Disable && gameObject()) gameObject()->SetActive(false);
    if (stopAction == ParticleStopAction::Destroy && gameObject()) Object::Destroy(gameObject());
}

void ParticleSystem::Reflect(Fields& f) {
    Behaviour::Reflect(f);
    f("duration", duration);
    f("looping", looping);
    f("playOnAwake", playOnAwake);
    f("startDelay", startDelay);
    f("startLifetime", startLifetime);
    f("startSpeed", startSpeed);
    f("startSize", startSize);
    f("startRotation", startRotation);
    f("angularVelocity", angularVelocity);
    f("startColor", startColor);
    f("startColorB", startColorB);
    f("gravityModifier", gravityModifier);
    f("drag", drag);
    f("simulationSpace", simulationSpace);
    f("maxParticles", maxParticles);
    f("stopAction", stopAction);
    f("rateOverTime", rateOverTime);
    f("rateOverDistance", rateOverDistance);
    f("bursts", bursts);
    f("shape", shape);
    f("radius", radius);
    f("angle", angle);
    f("boxSize", boxSize);
    f("emitFromShell", emitFromShell);
    f("sizeOverLifetime", sizeOverLifetime);
    f("colorOverLifetime", colorOverLifetime);
    f("velocityOverLifetime", velocityOverLifetime);
    f("texture", texture);
    f("additive", additive);
    f("seed", seed);
    // Reading "startColor" alone gives a single colour.
    if (f.reading() && f.has("startColor") && !f.has("startColorB")) startColorB = startColor;
}

}  // namespace eng
