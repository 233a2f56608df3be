#pragma once
// The game's fighters on a hand-built arena: a fresh game with physics stepped each frame and the
// game's collision layers, the arena helpers (tests/support/arena.hpp) at hand.
#include "game/fighter/physics_layers.hpp"
#include "tests/support/arena.hpp"
#include "tests/support/game_test.hpp"

namespace test_support {

class ArenaTest : public GameTest {
protected:
    using GameTest::GameTest;
    void SetUp() override {
        GameTest::SetUp();
        AddPhysics();
        gameplay::PhysicsLayers::Setup();
    }
};

}  // namespace test_support
