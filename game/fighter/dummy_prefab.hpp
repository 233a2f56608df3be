#pragma once
// The lobby's practice target ("Prefabs/PlayerDummy"): a punching bag on a post that swings when
// hit and springs back upright, with its hurt box and the two rising "up" icons of training.
#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

namespace gameplay {

// Pulls the bag back upright: a torsional spring with damping about z, so a hit swings it and it
// settles, harder hits swinging further.
class DummySpring : public engine::Component {
public:
    float stiffness = 40;  // per second squared per radian
    float damping = 4;     // per second

protected:
    void FixedUpdate() override;
};

struct DummyPrefab {
    static constexpr const char* kPath = "Prefabs/PlayerDummy";
    static void Register();
    static void Build(engine::GameObject& root);
};

}  // namespace gameplay
