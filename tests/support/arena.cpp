/*
 * Builds the ground, ledges, fighters and scripted battle for fighter tests as live engine
 * objects. The returned references own nothing and hold only until their object is destroyed.
 * SmallArena is put together from Ground and Ledge.
 */
#include "tests/support/arena.hpp"

#include <stdexcept>

#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/fighter/fighter_prefab.hpp"
#include "game/progress/stat_manager.hpp"

namespace test_support {

engine::GameObject& Ground(engine::Vector3 top, engine::Vector3 size, int layer, GroundOrigin origin) {
    auto& g = engine::GameObject::Create("Ground");
    g.SetLayer(layer);
    g.SetTag("Ground");
    auto& box = g.AddComponent<engine::BoxCollider>();
    // With top.y = 0 and size.y = 2, Top leaves the object at 0 and lowers the box to -1, while
    // Centre moves the object itself to -1; either way the box spans -2 to 0.
    if (origin == GroundOrigin::Top) {
        g.transform().SetPosition(top);
        box.SetCenter(engine::Vector3(0, -size.y / 2, 0));
    } else {
        g.transform().SetPosition(top - engine::Vector3(0, size.y / 2, 0));
    }
    box.SetSize(size);
    return g;
}

engine::GameObject& Ledge(engine::Vector3 at) {
    auto& l = engine::GameObject::Create("Ledge");
    l.SetTag("Ledge");
    l.transform().SetPosition(at);
    auto& box = l.AddComponent<engine::BoxCollider>();
    box.SetSize(engine::Vector3(0.2f));
    box.SetIsTrigger(true);
    return l;
}

void SmallArena() {
    Ground({0, 0, 0}, {10, 2, 4});
    // A ledge is 0.2 wide, so this one spans -5.4 to -5.2, clear of the ground's end at -5.
    Ledge({-5.3f, 0, 0});
    Ledge({5.3f, 0, 0});
}

gameplay::Player& LevelOneFighter(engine::Vector3 at, int id) {
    engine::GameObject* go = engine::Instantiate(gameplay::FighterPrefab::kPlayer, at, engine::kIdentity);
    if (!go) throw std::runtime_error("the fighter template is not registered");
    auto* p = go->GetComponent<gameplay::Player>();
    p->setPlayerID(id);
    p->Init("P" + std::to_string(id));
    gameplay::StatManager::Stats s;
    s.attack = 10;
    s.impact = 4;
    s.weight = 50;
    s.stamina = 0.5f;
    p->SetStats(s);
    return *p;
}

ScriptedBattle& MakeBattle(bool playing) {
    auto& b = engine::GameObject::Create("Battle").AddComponent<ScriptedBattle>();
    b.playing = playing;
    gameplay::IBattle::SetCurrent(&b);
    return b;
}

}  // namespace test_support
