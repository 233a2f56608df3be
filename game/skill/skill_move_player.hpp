#pragma once
// SkillMovePlayer: a skill that carries its user along (a charge). While the skill lives the user
// is moved every physics step along its facing and up, on the dashing layer so it passes through
// other fighters like a dash does.
#include "engine/core/component.hpp"
#include "game/skill/kept_copies.hpp"
#include "engine/core/object.hpp"

namespace gameplay {

class Player;
class Skill;

class SkillMovePlayer : public engine::Component, public KeptCopies::Reusable {
public:
    engine::Ref<Skill> skill;
    engine::Ref<Player> player;  // the user, set when the skill starts
    float forwardSpeed = 0;
    float upSpeed = 0;

    void Rearm() override {
        player = nullptr;
        _moved = false;
    }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    bool _moved = false;
};

}  // namespace gameplay
