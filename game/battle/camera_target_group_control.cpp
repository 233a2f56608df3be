#include "game/battle/camera_target_group_control.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "game/fighter/player.hpp"

namespace gameplay {

namespace {
std::vector<engine::CameraTargetGroup::Target>& NoTargets() {
    static std::vector<engine::CameraTargetGroup::Target> none;
    none.clear();
    return none;
}
}  // namespace

void CameraTargetGroupControl::Awake() { Group(); }

engine::CameraTargetGroup* CameraTargetGroupControl::Group() {
    if (!targetGroup) targetGroup = GetComponent<engine::CameraTargetGroup>();
    return targetGroup.get();
}

void CameraTargetGroupControl::AddMember(engine::Transform* t, float weight, float radius) {
    if (auto* g = Group()) g->AddMember(t, weight, radius);
}

std::vector<engine::CameraTargetGroup::Target>& CameraTargetGroupControl::m_Targets() {
    auto* g = Group();
    return g ? g->targets : NoTargets();
}

float CameraTargetGroupControl::Weight(int index, const engine::Vector3& p) const {
    float w = index == 1 ? 1 + m_P1WeightPlus : 1;
    if (p.x > m_CenterHalfWidth || p.x < -m_CenterHalfWidth) {
        w -= std::fabs(0.6f * p.x / m_CenterHalfWidth);
    } else if (p.y > m_LimitTop) {
        w += -0.6f * p.y / m_LimitTop;
    } else if (p.y < m_LimitDown) {
        w += -0.6f * p.y / m_LimitDown;
    }
    return w <= 0 ? 0 : w;
}

// Asked every frame; a fighter's components do not change while it lives, and a component added
// later would come after the Player found first, so the answer stays GetComponent's.
const Player* CameraTargetGroupControl::PlayerOn(engine::Transform& target) {
    if (_playerTarget.get() == &target)
        if (const Player* player = _player.get()) return player;
    Player* player = target.GetComponent<Player>();
    _playerTarget = player ? &target : nullptr;
    _player = player;
    return player;
}

void CameraTargetGroupControl::UpdatePlayersWeight() {
    auto* g = Group();
    if (!g) return;
    for (std::size_t i = 1; i < g->targets.size(); ++i) {
        auto& entry = g->targets[i];
        if (engine::Transform* t = entry.target.get()) entry.weight = Weight(static_cast<int>(i), t->position());
    }
    // The weights say where the centre goes; every fighter that still counts is framed whole, and
    // the player's own fighter is never cut out while it is in the arena, however far it flies.
    for (std::size_t i = 1; i < g->targets.size(); ++i) {
        auto& entry = g->targets[i];
        if (i == 1) {
            const Player* player = entry.target ? PlayerOn(*entry.target) : nullptr;
            entry.keepInView = player && !player->IsOut && player->gameObject().activeInHierarchy();
        } else {
            entry.keepInView = entry.weight > 0;
        }
    }
}

void CameraTargetGroupControl::LateUpdate() { UpdatePlayersWeight(); }

}  // namespace gameplay
