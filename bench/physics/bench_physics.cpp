// One step of a battle-sized world through the engine's physics against bare Bullet with the same
// bodies, side by side: 4 capsule fighters, 12 box platforms and walls, 10 trigger volumes, and
// each step 4 probes per fighter (ground sphere cast on the carrying layer, then on the ground
// layer, a front ray, an overlap sphere). Allocations are counted by replacing the global
// operator new in this binary only; Bullet's blocks come from the engine's pool (both worlds), which
// goes to the heap through it.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

// ---- allocation counting

namespace {
// Initialised at compile time, so allocations made by static constructors before main can already
// be counted. Only differences between two readings are reported.
std::atomic<long> g_allocs{0};
// malloc(0) may return null, which would look like a failed allocation, so a request for zero
// bytes asks for one.
void* Counted(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// aligned_alloc wants a size that is a multiple of the alignment, so n is rounded up: 20 bytes at
// alignment 16 become (20 + 15) / 16 * 16 = 32.
void* CountedAligned(std::size_t n, std::size_t align) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Counted(n); }
void* operator new[](std::size_t n) { return Counted(n); }
void* operator new(std::size_t n, std::align_val_t a) { return CountedAligned(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return CountedAligned(n, static_cast<std::size_t>(a)); }
// Both counting functions hand out memory that free can release, so all the delete forms do the
// same thing. Releases are not counted.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr float kDt = 0.02f;
constexpr int kFighters = 4;

// The arena, shared by both worlds: centre and size of each box.
struct BoxDef {
    Vector3 center, size;
    int layer;
};
// Sizes are full extents, not halves: the ground is 1 high around y = -0.5, so its top lies at y =
// 0. The layers must stay in step with the masks in both Probes methods, which look for 9 first
// and then 8.
const std::array<BoxDef, 12> kBoxes = {{
    {{0, -0.5f, 0}, {24, 1, 4}, 8},      // ground
    {{-12.5f, 6, 0}, {1, 14, 4}, 8},     // walls and ceiling keep the fight inside
    {{12.5f, 6, 0}, {1, 14, 4}, 8},
    {{0, 13.5f, 0}, {26, 1, 4}, 8},
    {{-7, 3, 0}, {4, 0.4f, 2}, 9},       // platforms, some of them carrying (layer 9)
    {{7, 3, 0}, {4, 0.4f, 2}, 9},
    {{0, 5, 0}, {5, 0.4f, 2}, 8},
    {{-4, 8, 0}, {3, 0.4f, 2}, 9},
    {{4, 8, 0}, {3, 0.4f, 2}, 8},
    {{-9, 10.5f, 0}, {3, 0.4f, 2}, 8},
    {{9, 10.5f, 0}, {3, 0.4f, 2}, 9},
    {{0, 1.2f, 0}, {0.6f, 2.4f, 2}, 8},  // a post in the middle
}};
// Trigger volumes: traps on the ground and platforms, ledge markers at platform ends.
const std::array<BoxDef, 10> kTriggers = {{
    {{-5, 0.5f, 0}, {2, 1, 2}, 0},   {{5, 0.5f, 0}, {2, 1, 2}, 0},    {{0, 5.7f, 0}, {2, 1, 2}, 0},
    {{-9, 3.1f, 0}, {0.3f, 0.3f, 1}, 0}, {{-5, 3.1f, 0}, {0.3f, 0.3f, 1}, 0}, {{5, 3.1f, 0}, {0.3f, 0.3f, 1}, 0},
    {{9, 3.1f, 0}, {0.3f, 0.3f, 1}, 0},  {{-2.5f, 5.1f, 0}, {0.3f, 0.3f, 1}, 0}, {{2.5f, 5.1f, 0}, {0.3f, 0.3f, 1}, 0},
    {{0, 9, 0}, {3, 1, 2}, 0},
}};
// These are the positions of the feet; both worlds add half the height to get the capsule's
// centre, so a fighter starts with its centre at y = 1.5.
const std::array<Vector3, kFighters> kStarts = {{{-8, 1, 0}, {-3, 1, 0}, {3, 1, 0}, {8, 1, 0}}};
constexpr float kRadius = 0.25f, kHeight = 1.0f;

// The same dash for both worlds: every 25 steps each fighter is launched in a turning direction.
bool DashNow(long step) { return step % 25 == 0; }
// The integer division holds the angle for 25 steps, and the speed is 12 whatever the angle. At
// step 50 fighter 1 gets (2 + 1) * 1.3 = 3.9 radians, which is about (-8.7, -8.3, 0).
Vector3 DashVelocity(long step, int i) {
    float a = static_cast<float>(step / 25 + i) * 1.3f;
    return Vector3(std::cos(a), std::sin(a), 0) * 12.0f;
}

// ---- through the engine

struct EngineBattle {
    std::vector<Rigidbody*> fighters;
    std::vector<CapsuleCollider*> capsules;
    // A fixed buffer shared by all overlap probes, so the caller needs no result list on the heap.
    std::array<Collider*, 3> found{};
    long step = 0;
    int hits = 0;

    // The scene and the physics world are process-wide, so leftovers are cleared first and only
    // one EngineBattle can exist at a time.
    EngineBattle() {
        SceneManager::Reset();
        PhysicsWorld::Instance().Reset();
        for (const BoxDef& b : kBoxes) {
            GameObject& g = GameObject::Create("box");
            g.SetLayer(b.layer);
            g.transform().SetPosition(b.center);
            g.AddComponent<BoxCollider>().SetSize(b.size);
        }
        for (const BoxDef& b : kTriggers) {
            GameObject& g = GameObject::Create("trigger");
            g.transform().SetPosition(b.center);
            auto& c = g.AddComponent<BoxCollider>();
            c.SetSize(b.size);
            c.SetIsTrigger(true);
        }
        for (int i = 0; i < kFighters; ++i) {
            GameObject& g = GameObject::Create("fighter");
            g.SetLayer(7);
            g.transform().SetPosition(kStarts[static_cast<std::size_t>(i)]);
            auto& cap = g.AddComponent<CapsuleCollider>();
            cap.SetRadius(kRadius);
            cap.SetHeight(kHeight);
            // Puts the object's origin at the feet, as kStarts expects.
            cap.SetCenter(Vector3(0, kHeight / 2, 0));
            auto& rb = g.AddComponent<Rigidbody>();
            // The counterpart of the linear and angular factors in BareBattle: fighters move in
            // the x-y plane and do not turn.
            rb.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ);
            fighters.push_back(&rb);
            capsules.push_back(&cap);
        }
        // Step probes before it advances the world, so the placed objects are synced here for the
        // first queries.
        PhysicsWorld::Instance().SyncTransforms();
    }
    // The fighter and capsule pointers refer to components of scene objects, so they must not be
    // used after this reset.
    ~EngineBattle() {
        SceneManager::Reset();
        PhysicsWorld::Instance().Reset();
    }
    // Runs three or four queries per fighter, as the ground layer is tried only when the carrying
    // layer gives no hit. The sphere starts 0.25 above the feet, which is its own radius, so its
    // lowest point begins level with them and travels 0.3 down.
    void Probes() {
        for (int i = 0; i < kFighters; ++i) {
            Bounds b = capsules[static_cast<std::size_t>(i)]->bounds();
            Vector3 origin(b.center.x, b.min().y + 0.25f, b.center.z);
            RaycastHit hit;
            if (!Physics::SphereCast(origin, b.extents.x, vec3::down, hit, 0.3f, LayerMask::Of(9)))
                hits += Physics::SphereCast(origin, b.extents.x, vec3::down, hit, 0.3f, LayerMask::Of(8));
            else
                ++hits;
            Vector3 center = fighters[static_cast<std::size_t>(i)]->position() + Vector3(0, kHeight / 2, 0);
            // A fighter at rest counts as facing right.
            float facing = fighters[static_cast<std::size_t>(i)]->velocity().x >= 0 ? 1.0f : -1.0f;
            hits += Physics::Raycast(center, Vector3(facing, 0, 0), hit, 1.0f);
            hits += Physics::OverlapSphereNonAlloc(center, 4.0f, found, LayerMask::Of(7));
        }
    }
    // The dash comes first so that the probes already see the new facing, while positions are
    // still those left by the previous step. Step 0 is a dash step too.
    void Step() {
        if (DashNow(step))
            for (int i = 0; i < kFighters; ++i) fighters[static_cast<std::size_t>(i)]->SetVelocity(DashVelocity(step, i));
        Probes();
        PhysicsWorld::Instance().Step(kDt);
        ++step;
    }
};

// ---- bare Bullet

struct BareBattle {
    // The order of these members matters: the world is built from pointers to the four above it
    // and is destroyed before them. The shapes, bodies and statics below are destroyed before the
    // world, which is why the destructor has to take the objects out first.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> fighters;
    btSphereShape probe{kRadius};
    long step = 0;
    int hits = 0;
    int touching = 0;

    // Turns a layer into one filter bit: 7 gives 128, 8 gives 256, 9 gives 512. The mask keeps the
    // shift within 0 to 15, so layer 16 would share the bit of layer 0.
    static int Group(int layer) { return 1 << (layer & 15); }
    BareBattle() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes the bounds of active objects only, instead of every object at each
        // step.
        world.setForceUpdateAllAabbs(false);
        auto addBox = [&](const BoxDef& b, bool trigger) {
            // Bullet takes half extents, so the 24 x 1 x 4 ground becomes 12 x 0.5 x 2.
            auto shape = std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(shape.get());
            obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.center.x, b.center.y, b.center.z)));
            int flags = btCollisionObject::CF_STATIC_OBJECT;
            // The trigger still gets contact points with fighters, but nothing is pushed apart.
            if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            obj->setCollisionFlags(flags);
            // Triggers go into the bit of layer 0, which neither downward sweep asks for, so a
            // fighter never stands on one.
            world.addCollisionObject(obj.get(), Group(trigger ? 0 : b.layer), Group(7));  // statics meet fighters only
            // Bullet keeps plain pointers, so these vectors own the objects. Moving the unique_ptr
            // or growing the vector leaves the object's address as it is.
            shapes.push_back(std::move(shape));
            statics.push_back(std::move(obj));
        };
        for (const BoxDef& b : kBoxes) addBox(b, false);
        for (const BoxDef& b : kTriggers) addBox(b, true);
        // Bullet's capsule height leaves out the two round caps: 1.0 - 2 * 0.25 = 0.5. All
        // fighters share this one shape, so it moves into shapes only after the loop.
        auto capsule = std::make_unique<btCapsuleShape>(kRadius, kHeight - 2 * kRadius);
        for (int i = 0; i < kFighters; ++i) {
            btVector3 inertia;
            capsule->calculateLocalInertia(1.0f, inertia);
            Vector3 s = kStarts[static_cast<std::size_t>(i)];
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, capsule.get(), inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(s.x, s.y + kHeight / 2, s.z));
            auto body = std::make_unique<btRigidBody>(info);
            body->setLinearFactor(btVector3(1, 1, 0));
            body->setAngularFactor(btVector3(0, 0, 0));
            // The mask of all bits lets fighters meet each other as well as the boxes and
            // triggers.
            world.addRigidBody(body.get(), Group(7), -1);
            fighters.push_back(std::move(body));
        }
        shapes.push_back(std::move(capsule));
    }
    ~BareBattle() {
        for (auto& b : fighters) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
    }
    // Mirrors the engine's probes, except that the overlap is a broadphase query: it counts
    // fighters whose bounds touch a cube of side 8 around the centre, the probing fighter
    // included, with no exact sphere test.
    void Probes() {
        struct Boxes : btBroadphaseAabbCallback {
            int n = 0;
            bool process(const btBroadphaseProxy* p) override {
                n += (p->m_collisionFilterGroup & Group(7)) != 0;
                // Returning true keeps the search going past the first match.
                return true;
            }
        };
        for (auto& f : fighters) {
            btVector3 c = f->getWorldTransform().getOrigin();
            // With the centre at y = 1.5 the feet are at 1.0 and the sweep runs from 1.25 down to
            // 0.95.
            btVector3 origin(c.x(), c.y() - kHeight / 2 + 0.25f, c.z());
            btTransform from(btQuaternion::getIdentity(), origin), to(btQuaternion::getIdentity(), origin - btVector3(0, 0.3f, 0));
            btCollisionWorld::ClosestConvexResultCallback platform(from.getOrigin(), to.getOrigin());
            // The boxes accept only Group(7), and a filter match needs both sides to agree, so the
            // sweep claims every group; the default group would be turned away.
            platform.m_collisionFilterGroup = -1;
            platform.m_collisionFilterMask = Group(9);
            world.convexSweepTest(&probe, from, to, platform);
            if (platform.hasHit()) {
                ++hits;
            } else {
                btCollisionWorld::ClosestConvexResultCallback ground(from.getOrigin(), to.getOrigin());
                ground.m_collisionFilterGroup = -1;
                ground.m_collisionFilterMask = Group(8);
                world.convexSweepTest(&probe, from, to, ground);
                hits += ground.hasHit();
            }
            float facing = f->getLinearVelocity().x() >= 0 ? 1.0f : -1.0f;
            btCollisionWorld::ClosestRayResultCallback ray(c, c + btVector3(facing, 0, 0));
            world.rayTest(c, c + btVector3(facing, 0, 0), ray);
            hits += ray.hasHit();
            Boxes near;
            world.getBroadphase()->aabbTest(c - btVector3(4, 4, 4), c + btVector3(4, 4, 4), near);
            hits += near.n;
        }
    }
    void Step() {
        if (DashNow(step))
            for (int i = 0; i < kFighters; ++i) {
                Vector3 v = DashVelocity(step, i);
                fighters[static_cast<std::size_t>(i)]->setLinearVelocity(btVector3(v.x, v.y, 0));
                // Setting a velocity does not wake a sleeping body in Bullet, so without this a
                // fighter at rest could miss its dash.
                fighters[static_cast<std::size_t>(i)]->activate(true);
            }
        Probes();
        // With zero substeps allowed, Bullet advances once by exactly kDt and does not split or
        // carry over time.
        world.stepSimulation(kDt, 0, kDt);
        // What a game needs at least to raise its trigger and contact callbacks.
        touching = 0;
        // A manifold can exist while the bounds merely overlap, so only those with contact points
        // count.
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) touching += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
        ++step;
    }
};

// Works with either battle type through its Step and hits members. Setup and the 200 warm-up
// steps, 4 s of play, lie outside the timed loop and before the first counter reading.
template <class Battle>
void RunSteps(benchmark::State& state) {
    Battle battle;
    for (int i = 0; i < 200; ++i) battle.Step();  // past the first contacts and pool growth
    long allocs = g_allocs.load();
    for (auto _ : state) battle.Step();
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(g_allocs.load() - allocs) / static_cast<double>(state.iterations()));
    // The total shows rare allocations that the average hides: 3 over 3000 steps are just 0.001
    // per step.
    state.counters["allocs_total"] = benchmark::Counter(static_cast<double>(g_allocs.load() - allocs));
    // Using the hits keeps the compiler from dropping the probes as dead work.
    benchmark::DoNotOptimize(battle.hits);
}

// After the warm-up the world stands still, so each iteration repeats the same queries from the
// same poses.
template <class Battle>
void RunProbes(benchmark::State& state) {
    Battle battle;
    for (int i = 0; i < 200; ++i) battle.Step();
    long allocs = g_allocs.load();
    for (auto _ : state) battle.Probes();
    // Divides by the nominal four probes per fighter, 16 an iteration or 48,000 over 3000, even
    // where a carrying-layer hit skipped the second sweep.
    state.counters["allocs_per_query"] = benchmark::Counter(static_cast<double>(g_allocs.load() - allocs) /
                                                            static_cast<double>(state.iterations() * kFighters * 4));
    benchmark::DoNotOptimize(battle.hits);
}

void BM_BattleStep_Engine(benchmark::State& s) { RunSteps<EngineBattle>(s); }
void BM_BattleStep_BareBullet(benchmark::State& s) { RunSteps<BareBattle>(s); }
void BM_Probes_Engine(benchmark::State& s) { RunProbes<EngineBattle>(s); }
void BM_Probes_BareBullet(benchmark::State& s) { RunProbes<BareBattle>(s); }
// A fixed number of steps, so both worlds play the same 60 s of battle after the same warm-up.
BENCHMARK(BM_BattleStep_Engine)->Iterations(3000)->Repetitions(7)->ReportAggregatesOnly(true);
// Each repetition calls the function anew and so builds and warms up a fresh world; only the
// aggregates over the seven are printed.
BENCHMARK(BM_BattleStep_BareBullet)->Iterations(3000)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Probes_Engine)->Iterations(3000)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Probes_BareBullet)->Iterations(3000)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
