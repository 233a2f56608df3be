#pragma once
// The battle camera's target group and its weights. Entry 0 is the stage, entry 1 the player and
// the entries after it the opponents. Every frame after the updates the fighters are re-weighted
// so the framing follows the action near the arena and lets go of fighters that fly far out: full
// weight inside a central band, less the farther a fighter is beyond it, and less above the top or
// below the bottom limit.
#include <vector>

#include "engine/camera/camera_target_group.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace gameplay {

class Player;

class CameraTargetGroupControl : public engine::Component {
public:
    engine::Ref<engine::CameraTargetGroup> targetGroup;
    float m_P1WeightPlus = 0;
    float m_CenterHalfWidth = 10;
    float m_LimitTop = 10;
    float m_LimitDown = -5;

    void AddMember(engine::Transform* t, float weight, float radius);
    // The group's entries (empty without a group).
    std::vector<engine::CameraTargetGroup::Target>& m_Targets();
    void UpdatePlayersWeight();
    // The weight of entry `index` (1 or more) at `position`.
    float Weight(int index, const engine::Vector3& position) const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::CameraTargetGroup* Group();
    // The player's fighter on the transform of entry 1 (GetComponent's answer, kept while both live).
    const Player* PlayerOn(engine::Transform& target);

    engine::Ref<engine::Transform> _playerTarget;
    engine::Ref<Player> _player;
};

}  // namespace gameplay
