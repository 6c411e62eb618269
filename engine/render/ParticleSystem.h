#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box, Circle };
enum class SimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };

struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;        // 0 repeats every interval for ever
    float interval = 0.5f;
    void Reflect(Fields& f) {
        f("time", time);
        f("count", count);
        f("cycles", cycles);
        f("interval", interval);
    }
};

struct GradientKey {
    float time = 0.0f;
    Color color = Color::white();
    void Reflect(Fields& f) {
        f("time", time);
        f("color", color);
    }
};

// A CPU-simulated particle effect; the renderer draws its particles as camera-facing
// quads. Ranges are [min, max] pairs drawn per particle. Simulation runs in game time.
class ParticleSystem : public Behaviour {
public:
    struct Particle {
        Vector3 position;  // world or local, by simulation space
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 1.0f;
        float size = 1.0f;
        float rotation = 0.0f;  // degrees about the view axis
        float angularVelocity = 0.0f;
        Color startColor = Color::white();
        Color color = Color::white();
    };

    // Main.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    Vector2 startLifetime{1.0f, 1.0f};
    Vector2 startSpeed{5.0f, 5.0f};
    Vector2 startSize{1.0f, 1.0f};
    Vector2 startRotation{0.0f, 0.0f};
    Vector2 angularVelocity{0.0f, 0.0f};
    Color startColor = Color::white();
    Color startColorB = Color::white();  // a random blend between the two
    float gravityModifier = 0.0f;
    float drag = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;
    // Emission.
    float rateOverTime = 10.0f;
    float rateOverDistance = 0.0f;
    std::vector<ParticleBurst> bursts;
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
    Vector3 boxSize{1, 1, 1};
    bool emitFromShell = false;
    // Over lifetime.
    Vector2 sizeOverLifetime{1.0f, 1.0f};  // size multiplier at birth and at death
    std::vector<GradientKey> colorOverLifetime;  // empty keeps the start colour
    Vector3 velocityOverLifetime{0, 0, 0};
    // Look.
    std::string texture = "Sprites/Particles/soft_dot";
    bool additive = false;
    uint32_t seed = 0;  // 0 draws a seed per system

    // Called once when a stopped system has no particles left.
    Action<ParticleSystem*> stopped;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Pause();
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Advances by `seconds` at once (tests, prewarm).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Reflect(Fields& f) override;

    // Every enabled particle system, in the order they were enabled.
    static const std::vector<ParticleSystem*>& allSystems();

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    void Step(float dt);
    void Spawn(int count);
    float Rand01();
    float RandRange(Vector2 r) { return r.x + (r.y - r.x) * Rand01(); }
    Color EvaluateGradient(float t) const;
    void FinishStop();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    bool stopReported_ = true;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    float distanceAccumulator_ = 0.0f;
    Vector3 lastPosition_;
    std::vector<int> burstFired_;
    uint32_t rng_ = 0;
};

}  // namespace eng
