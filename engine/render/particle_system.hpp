#pragma once
// ParticleSystem: short-lived camera-facing dots emitted at a rate and in bursts. Simulated in
// LateUpdate with game time (a time scale of 0 freezes it), from its own seeded random stream, so
// a run with the same seed looks the same.
//
//   smoke.startColor = fighterColor;  smoke.Play();  ...  smoke.Stop();  // live ones fade out
//
// Play starts (or restarts) emitting; Stop ends emitting while the live particles finish their
// lives; Clear removes the live particles. Play, Stop and Clear reach the particle systems of
// child objects too unless told otherwise.
//
// Particles are placed and moved only while a renderer is installed: with nothing to draw them
// they just age, drawing the same random numbers, so their number and lifetimes (and whether the
// effect plays) are the same either way.
#include <cstdint>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/render/renderer_component.hpp"

namespace engine {

class ParticleSystem : public RendererComponent {
public:
    struct Range {
        float min = 0, max = 0;
        Range() = default;
        Range(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a range of one value
        Range(float lo, float hi) : min(lo), max(hi) {}
    };
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 10;
    };
    enum class SimulationSpace { Local, World };
    enum class Shape { Sphere, Hemisphere, Cone, Box };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Vector4 color;
        float size;
        float rotation;  // degrees
        float age;
        float lifetime;
        // Whether position and velocity are kept: only while something draws the effect (see
        // Simulate); a particle that missed a step while nothing drew is not drawn.
        bool placed;
    };

    // The cycle.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    // Every new particle.
    Range startLifetime{5};
    Range startSpeed{5};
    Range startSize{1};
    Range startRotation{0};
    Vector4 startColor{1};
    float gravityModifier = 0;  // times 9.81 m/s² downwards
    float drag = 0;             // share of the speed lost per second
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    // Emission.
    float rateOverTime = 10;  // particles per second
    std::vector<Burst> bursts;
    // Where they start: a shape in local space, emitting outwards (the cone along +z).
    Shape shape = Shape::Cone;
    float shapeRadius = 1;
    float shapeAngle = 25;  // cone half-angle, degrees
    Vector3 shapeBoxSize{1};
    // Over a particle's life its colour is multiplied from white to endColor, its size from 1 to
    // endSize: the default fades them out.
    Vector4 endColor{1, 1, 1, 0};
    float endSize = 1;
    // 0: a seed made from the object's identity.
    std::uint32_t randomSeed = 0;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);  // now, at the current position, whether playing or not
    // Room for as many particles as the emission settings can keep alive at once. Awake and Play
    // make it; an effect built ahead of its first use makes it then.
    void ReserveForEmission();
    // Moves the system on by `dt` seconds (LateUpdate does this every frame).
    void Simulate(float dt);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    bool isStopped() const { return !_playing && _particles.empty(); }
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    float time() const { return _time; }
    const std::vector<Particle>& particles() const { return _particles; }

    const std::shared_ptr<Material>& defaultMaterial() const override;
    void CollectDraws(DrawCollector& out) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    template <class F>
    void ForEach(bool withChildren, F&& f);
    void Spawn(int count, float firstAge, float ageStep);
    void SpawnUnplaced(int count, float firstAge, float ageStep);
    void Move(float dt);
    void Age(float dt);
    int ShapeDraws() const;
    void SeedIfNeeded();
    void RestIfIdle();

    std::vector<Particle> _particles;
    Rng _rng;
    bool _seeded = false;
    bool _anyPlaced = false;  // some particle may still have placed set (Age clears them)
    std::uint32_t _seedFrom = 0;
    bool _playing = false;
    bool _emitting = false;
    float _time = 0;
    float _emitCarry = 0;
};

}  // namespace engine
