/*
 * Picks the fighter a skill aims at and returns its transform, or null when there is nobody.
 * Without a current battle both entry points give the practice dummy. In a battle they call the
 * skill port's function when one is set, and otherwise choose among the fighters in the scene that
 * are not dead.
 */
#include "game/skill/skill_targets.hpp"

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "game/fighter/battle_link.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_dummy.hpp"
#include "game/fighter/player_state.hpp"
#include "game/ports/skill_port.hpp"

namespace gameplay {

namespace {

// The fighters still in the fight, in the order they were made (the battle's list keeps them so).
std::vector<Player*> Fighters() {
    std::vector<Player*> list;
    for (Player* p : engine::GameObject::FindObjectsOfType<Player>())
        if (!p->state().isDead()) list.push_back(p);
    return list;
}

engine::Transform* Dummy() {
    PlayerDummy* dummy = engine::GameObject::FindObjectOfType<PlayerDummy>();
    return dummy ? &dummy->transform() : nullptr;
}

Player* ClosestOf(const std::vector<Player*>& list, Player& me) {
    // A list of one or none leaves nobody to aim at; with two, the other fighter is taken without
    // measuring any distance.
    if (list.size() <= 1) return nullptr;
    if (list.size() == 2) return list[0] != &me ? list[0] : list[1];
    Player* best = nullptr;
    // Compared with squared distances, so in a list of three or more a fighter about 100 units
    // away or farther is not chosen, and the result can be null.
    float bestSq = 9999;
    for (Player* p : list) {
        if (p == &me) continue;
        float d = engine::SqrMagnitude(p->transform().position() - me.transform().position());
        if (d < bestSq) {
            bestSq = d;
            best = p;
        }
    }
    return best;
}

Player* RandomOf(const std::vector<Player*>& list, Player* exclude) {
    if (list.empty()) return nullptr;
    if (!exclude) return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    if (list.size() == 1) return nullptr;
    if (list.size() == 2) return list[0] != exclude ? list[0] : list[1];
    // Draws again whenever the excluded fighter comes up; the list holds at least three entries
    // here, so others are there to be drawn.
    for (;;) {
        Player* p = list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        if (p != exclude) return p;
    }
}

}  // namespace

engine::Transform* SkillTargets::Closest(Player& me) {
    if (!IBattle::Current()) return Dummy();
    const auto& closest = SkillPort::Current().closestTarget;
    Player* p = closest ? closest(me) : ClosestOf(Fighters(), me);
    return p ? &p->transform() : nullptr;
}

engine::Transform* SkillTargets::Random(Player& me) {
    if (!IBattle::Current()) return Dummy();
    const auto& random = SkillPort::Current().randomTarget;
    Player* p = random ? random(&me) : RandomOf(Fighters(), &me);
    return p ? &p->transform() : nullptr;
}

}  // namespace gameplay
