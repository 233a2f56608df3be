/*
 * Carries a fighter along its facing while the skill's lifetime lasts, keeping it on the dashing
 * layer. FixedUpdate disables the component at the end, and OnDisable puts the layer back.
 */
#include "game/skill/skill_move_player.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "game/fighter/player.hpp"
#include "game/skill/skill.hpp"

namespace gameplay {

void SkillMovePlayer::Awake() {
    if (!skill) skill = GetComponentInParent<Skill>();
}

void SkillMovePlayer::FixedUpdate() {
    Skill* s = skill.get();
    // Read before the move, so the final step still moves the fighter.
    bool lastStep = !s || s->_lifeTime <= 0;
    if (Player* p = player.get()) {
        if (p->gameObject().layer() != Player::layer_dashing) p->gameObject().SetLayer(Player::layer_dashing);
        engine::Vector3 v = p->facing() * forwardSpeed + engine::vec3::up * upSpeed;
        p->MovePosition(p->transform().position() + v * engine::Time::fixedDeltaTime());
        _moved = true;
    }
    if (lastStep) SetEnabled(false);
}

void SkillMovePlayer::OnDisable() {
    Player* p = player.get();
    // Without a move made here, the fighter's layer is left as it is.
    if (_moved && p && p->gameObject().layer() != Player::layer_player) p->gameObject().SetLayer(Player::layer_player);
}

}  // namespace gameplay
