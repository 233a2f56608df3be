/*
 * Gives the physics tests a fixture and a callback log. The fixture's constructor fixes the
 * application options, SetUp then brings up the base fixture and physics, and a test builds
 * objects with the static helpers before advancing them with Step. A Recorder added to one of
 * those objects turns its callbacks into strings, which the test counts afterwards. Entries carry
 * only the other object's name, so objects that must be told apart need different names.
 */
#pragma once
// A headless world driven one fixed step per frame, plus helpers that build the bodies the tests use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "tests/support/engine_test.hpp"

namespace physics_test {

using namespace engine;

// Writes every physics callback its object receives as "<kind> <other object's name>".
class Recorder : public Component {
public:
    std::vector<std::string> log;
    // Written only on collision enter, so it keeps the normal of the latest enter that had a
    // contact, and stays zero before that.
    Vector3 lastNormal{0};
    // Matches the whole string: "trigger-enter wall" does not count an entry for "wall2". Gives 0
    // when nothing matches.
    int Count(const std::string& entry) const {
        int n = 0;
        for (auto& e : log) n += e == entry;
        return n;
    }

protected:
    void OnTriggerEnter(Collider& o) override { log.push_back("trigger-enter " + o.gameObject().name()); }
    void OnTriggerStay(Collider& o) override { log.push_back("trigger-stay " + o.gameObject().name()); }
    void OnTriggerExit(Collider& o) override { log.push_back("trigger-exit " + o.gameObject().name()); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("collision-enter " + c.gameObject().name());
        // An enter without contacts is still logged but leaves the old normal, since there is no
        // contact 0 to read.
        if (c.contactCount() > 0) lastNormal = c.GetContact(0).normal;
    }
    void OnCollisionStay(const Collision& c) override { log.push_back("collision-stay " + c.gameObject().name()); }
    void OnCollisionExit(const Collision& c) override { log.push_back("collision-exit " + c.gameObject().name()); }
};

class PhysicsTest : public test_support::EngineTest {
protected:
    PhysicsTest() { appOptions = Application::Options{true, Time::kFixedDeltaTime, 0}; }
    void SetUp() override {
        test_support::EngineTest::SetUp();
        AddPhysics();
    }
    // Frames of exactly one fixed step each.
    void Step(int frames = 1) { Frames(frames); }

    // Adds no Rigidbody; a test wanting a kinematic box adds one itself. Size is full edge
    // lengths, so height 1 at y = 0 puts the top at 0.5.
    static GameObject& Box(const std::string& name, Vector3 pos, Vector3 size, int layer = 0) {
        GameObject& g = GameObject::Create(name);
        g.SetLayer(layer);
        g.transform().SetPosition(pos);
        g.AddComponent<BoxCollider>().SetSize(size);
        return g;
    }
    static GameObject& Ball(const std::string& name, Vector3 pos, float radius, bool gravity = true) {
        GameObject& g = GameObject::Create(name);
        g.transform().SetPosition(pos);
        g.AddComponent<SphereCollider>().SetRadius(radius);
        g.AddComponent<Rigidbody>().SetUseGravity(gravity);
        return g;
    }
    // An upright capsule that cannot turn, like a fighter: 1 m tall, radius 0.25, origin at its feet.
    static GameObject& Fighter(const std::string& name, Vector3 feet, Transform* parent = nullptr) {
        GameObject& g = GameObject::Create(name, parent);
        g.transform().SetPosition(feet);
        auto& cap = g.AddComponent<CapsuleCollider>();
        cap.SetRadius(0.25f);
        cap.SetHeight(1.0f);
        // Half the height of 1, so the capsule spans y = 0 to 1 above the object's origin.
        cap.SetCenter(Vector3(0, 0.5f, 0));
        auto& rb = g.AddComponent<Rigidbody>();
        // Frozen z keeps the fighter in the x-y plane when something pushes it.
        rb.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ);
        return g;
    }
};

}  // namespace physics_test
