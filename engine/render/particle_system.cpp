#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/detail/draw_collector.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture2d.hpp"

namespace engine {
namespace {
float Pick(Rng& rng, const ParticleSystem::Range& r) { return r.min == r.max ? r.min : rng.Range(r.min, r.max); }

Vector3 OnSphere(Rng& rng) {
    float z = rng.Range(-1.0f, 1.0f);
    float t = rng.Range(0.0f, 2 * kPi);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(t), r * std::sin(t), z};
}

std::uint8_t Byte(float x) { return static_cast<std::uint8_t>(Clamp01(x) * 255.0f + 0.5f); }
}  // namespace

const std::shared_ptr<Material>& ParticleSystem::defaultMaterial() const {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::Create(ShaderKind::Particles, "Particles-Default");
        mat->blend = BlendMode::Transparent;
        mat->cull = CullMode::Off;
        mat->SetMainTexture(Texture2D::SoftDot());
        return mat;
    }();
    return m;
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // One list shared by nested calls (each uses the part past its caller's), kept between calls
    // so that playing an effect allocates nothing.
    static std::vector<ParticleSystem*> found;
    const std::size_t base = found.size();
    gameObject().GetComponentsInChildren(found, true);
    const std::size_t end = found.size();
    for (std::size_t i = base; i < end; ++i) f(*found[i]);
    found.resize(base);
}

void ParticleSystem::SeedIfNeeded() {
    if (_seeded && _seedFrom == randomSeed) return;
    _seedFrom = randomSeed;
    std::uint64_t s = randomSeed;
    if (s == 0) {
        // A mix of the object's identity, so twin effects do not move in step.
        s = instanceId() * 0x9E3779B97F4A7C15ull;
        s ^= s >> 31;
    }
    _rng.Seed(s);
    _seeded = true;
}

void ParticleSystem::Awake() {
    SeedIfNeeded();
    ReserveForEmission();
    RestIfIdle();
}

// Not playing and nothing left to move: LateUpdate would do nothing, so it is not called until
// the system plays or emits again.
void ParticleSystem::RestIfIdle() { SetResting(!_playing && _particles.empty()); }

// Room for as many particles as the emission can keep alive at once, so that emitting in the
// middle of a battle does not grow the array frame by frame.
void ParticleSystem::ReserveForEmission() {
    const float life = std::max(startLifetime.max, startLifetime.min);
    int fromBursts = 0;
    for (const Burst& b : bursts) fromBursts += std::max(b.count, 0);
    const float cycles = looping ? std::ceil(life / std::max(duration, 0.0001f)) + 1 : 1;
    const float most = std::max(rateOverTime, 0.0f) * life + 2 + static_cast<float>(fromBursts) * cycles;
    const int room = static_cast<int>(std::min(most, static_cast<float>(std::max(maxParticles, 0))));
    if (_particles.capacity() < static_cast<std::size_t>(room)) _particles.reserve(static_cast<std::size_t>(room));
}

void ParticleSystem::OnEnable() {
    RendererComponent::OnEnable();
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    RendererComponent::OnDisable();
    // A switched-off effect shows nothing when it comes back, like a fresh one.
    _particles.clear();
    _playing = _emitting = false;
    RestIfIdle();
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) {
        if (ps._playing && ps._emitting) return;
        ps.ReserveForEmission();
        ps._playing = ps._emitting = true;
        ps._seeded = false;  // every play of a seeded effect looks the same
        ps._time = 0;
        ps._emitCarry = 0;
        ps.RestIfIdle();
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& ps) {
        ps._playing = ps._emitting = false;
        if (behavior == StopBehavior::StopEmittingAndClear) ps._particles.clear();
        ps.RestIfIdle();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) {
        ps._particles.clear();
        ps.RestIfIdle();
    });
}

void ParticleSystem::Emit(int count) {
    SeedIfNeeded();
    Spawn(count, 0, 0);
    RestIfIdle();
}

void ParticleSystem::LateUpdate() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0 || (!_playing && _particles.empty())) return;
    SeedIfNeeded();

    if (Renderer::installed())
        Move(dt);
    else
        Age(dt);

    if (_emitting) {
        // Particles born during the step start with the age they would have by its end.
        float prev = _time, cur = _time + dt;
        auto burstsIn = [&](float a, float b, float end) {
            for (const Burst& bu : bursts)
                if (bu.time >= a && bu.time < b) Spawn(bu.count, end - bu.time, 0);
        };
        _emitCarry += std::max(rateOverTime, 0.0f) * dt;
        int fromRate = static_cast<int>(_emitCarry);
        _emitCarry -= static_cast<float>(fromRate);
        float d = std::max(duration, 0.0001f);
        if (cur >= d) {
            if (looping) {
                float wrapped = std::fmod(cur, d);
                burstsIn(prev, d, d + wrapped);
                burstsIn(0, wrapped, wrapped);
                cur = wrapped;
            } else {
                burstsIn(prev, d, cur);
                cur = d;
                _emitting = false;
            }
        } else {
            burstsIn(prev, cur, cur);
        }
        _time = cur;
        if (fromRate > 0) Spawn(fromRate, 0.5f * dt / static_cast<float>(fromRate), dt / static_cast<float>(fromRate));
    }
    if (_playing && !_emitting && _particles.empty()) _playing = false;
    RestIfIdle();
}

// Most effects have neither gravity nor drag (trails, smoke): their particles keep their velocity
// as it is, and no rotation is read for a gravity of nothing. Adding a zero vector could only have
// turned a -0 component into +0.
void ParticleSystem::Move(float dt) {
    const bool falls = gravityModifier != 0;
    const float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1.0f;
    Vector3 g(0);
    if (falls) {
        g = Vector3(0, -9.81f * gravityModifier, 0);
        if (simulationSpace == SimulationSpace::Local) g = glm::inverse(transform().rotation()) * g;
    }
    const Vector3 gdt = g * dt;
    const bool slows = keep != 1.0f;
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        if (falls) p.velocity = (p.velocity + gdt) * keep;
        else if (slows) p.velocity *= keep;
        p.position += p.velocity * dt;
        ++i;
    }
}

// Positions are only ever drawn: with nothing to draw them, the particles just age (which decides
// how many live, and so whether the effect still plays). A dying particle's place is taken by the
// last one, as in Move, so the survivors keep the order a drawn step leaves them in.
void ParticleSystem::Age(float dt) {
    if (_anyPlaced) {
        for (Particle& p : _particles) p.placed = false;
        _anyPlaced = false;
    }
    Particle* const data = _particles.data();
    std::size_t n = _particles.size();
    for (std::size_t i = 0; i < n;) {
        data[i].age += dt;
        if (data[i].age >= data[i].lifetime) {
            data[i] = data[--n];
            continue;
        }
        ++i;
    }
    _particles.erase(_particles.begin() + static_cast<std::ptrdiff_t>(n), _particles.end());
}

// The random numbers the shape takes for one particle's start.
int ParticleSystem::ShapeDraws() const {
    switch (shape) {
        case Shape::Sphere:
        case Shape::Hemisphere:
        case Shape::Box: return 3;
        case Shape::Cone: return 2;
    }
    return 0;
}

void ParticleSystem::Spawn(int count, float firstAge, float ageStep) {
    count = std::min(count, maxParticles - static_cast<int>(_particles.size()));
    if (count <= 0) return;
    if (!Renderer::installed()) {
        SpawnUnplaced(count, firstAge, ageStep);
        return;
    }
    // A local effect's particles start in its own space: its pose is not needed.
    static const Matrix4 kOne(1.0f);
    const bool world = simulationSpace == SimulationSpace::World;
    const Matrix4& l2w = world ? transform().localToWorldMatrix() : kOne;
    const Quaternion rot = world ? transform().rotation() : kIdentity;
    for (int k = 0; k < count; ++k) {
        Vector3 pos(0), dir(0, 0, 1);
        switch (shape) {
            case Shape::Sphere:
                dir = OnSphere(_rng);
                pos = dir * shapeRadius * _rng.Value();
                break;
            case Shape::Hemisphere:
                dir = OnSphere(_rng);
                dir.z = std::fabs(dir.z);
                pos = dir * shapeRadius * _rng.Value();
                break;
            case Shape::Cone: {
                float a = _rng.Range(0.0f, 2 * kPi);
                float f = std::sqrt(_rng.Value());  // uniform over the disc
                pos = Vector3(std::cos(a), std::sin(a), 0) * (f * shapeRadius);
                float spread = Clamp(shapeAngle, 0.0f, 90.0f) * kDeg2Rad * f;
                dir = Vector3(std::cos(a) * std::sin(spread), std::sin(a) * std::sin(spread), std::cos(spread));
                break;
            }
            case Shape::Box:
                pos = Vector3(_rng.Range(-0.5f, 0.5f), _rng.Range(-0.5f, 0.5f), _rng.Range(-0.5f, 0.5f)) * shapeBoxSize;
                break;
        }
        Particle p;
        float speed = Pick(_rng, startSpeed);
        if (world) {
            p.position = Vector3(l2w * Vector4(pos, 1));
            p.velocity = rot * dir * speed;
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        p.color = startColor;
        p.size = Pick(_rng, startSize);
        p.rotation = Pick(_rng, startRotation);
        p.age = firstAge + ageStep * static_cast<float>(k);
        p.lifetime = std::max(Pick(_rng, startLifetime), 0.001f);
        if (p.age >= p.lifetime) continue;
        p.position += p.velocity * p.age;
        p.placed = true;
        _anyPlaced = true;
        _particles.push_back(p);
    }
}

// Spawn without a place or a motion: the same random numbers are drawn, in the same order, so
// the lifetimes (and every later particle) are those a drawn effect gets.
void ParticleSystem::SpawnUnplaced(int count, float firstAge, float ageStep) {
    const int shapeDraws = ShapeDraws();
    for (int k = 0; k < count; ++k) {
        for (int d = 0; d < shapeDraws; ++d) _rng.NextU32();
        Particle p;
        p.position = p.velocity = Vector3(0);
        p.color = startColor;
        if (startSpeed.min != startSpeed.max) _rng.NextU32();  // the speed's one draw (see Pick)
        p.size = Pick(_rng, startSize);
        p.rotation = Pick(_rng, startRotation);
        p.age = firstAge + ageStep * static_cast<float>(k);
        p.lifetime = std::max(Pick(_rng, startLifetime), 0.001f);
        if (p.age >= p.lifetime) continue;
        p.placed = false;
        _particles.push_back(p);
    }
}

void ParticleSystem::CollectDraws(DrawCollector& out) {
    if (_particles.empty()) return;
    const Material* m = sharedMaterial().get();
    if (!m) m = defaultMaterial().get();
    const Vector4 tint = m->resolved().baseColor;
    const bool local = simulationSpace == SimulationSpace::Local;
    const Matrix4& l2w = transform().localToWorldMatrix();
    const Vector3 right = out.cameraRight(), up = out.cameraUp();

    auto& verts = out.vertices();
    out.BeginDynamic();
    for (const Particle& p : _particles) {
        if (!p.placed) continue;  // born or moved on while nothing drew the effect
        float t = p.age / p.lifetime;
        Vector4 c = p.color * (Vector4(1) + (endColor - Vector4(1)) * t) * tint;
        if (c.a <= 0.002f) continue;
        float h = p.size * LerpUnclamped(1.0f, endSize, t) * 0.5f;
        Vector3 pos = local ? Vector3(l2w * Vector4(p.position, 1)) : p.position;
        float r = p.rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        Vector3 rx = (right * cs + up * sn) * h, ry = (up * cs - right * sn) * h;
        auto base = static_cast<std::uint32_t>(verts.size());
        std::uint8_t cr = Byte(c.r), cg = Byte(c.g), cb = Byte(c.b), ca = Byte(c.a);
        verts.push_back({pos - rx - ry, {0, 0}, cr, cg, cb, ca});
        verts.push_back({pos + rx - ry, {1, 0}, cr, cg, cb, ca});
        verts.push_back({pos + rx + ry, {1, 1}, cr, cg, cb, ca});
        verts.push_back({pos - rx + ry, {0, 1}, cr, cg, cb, ca});
        out.PushQuad(base, base + 1, base + 2, base + 3);
    }
    out.EndDynamic(*m, transform().position(), sortingOrder);
}

}  // namespace engine
