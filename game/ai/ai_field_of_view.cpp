#include "game/ai/ai_field_of_view.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "game/fighter/player.hpp"

namespace gameplay {

using engine::Vector3;

AIFieldOfView& AIFieldOfView::Create(Player& fighter) {
    engine::GameObject& probe = engine::GameObject::Create(kObjectName, &fighter.transform());
    probe.transform().SetLocalPosition(Vector3(0, kHeight, 0));
    auto& view = probe.AddComponent<AIFieldOfView>();
    view.self = &fighter;
    view.color = fighter.color;
    return view;
}

engine::Transform* AIFieldOfView::FindTargetPlayer(float radius) {
    viewRadious = radius;
    Player* me = self.get();
    if (!me) {
        engine::Log::Warning("not set self player yet");
        return nullptr;
    }
    int n = engine::Physics::OverlapSphereNonAlloc(transform().position(), radius, _found, kFightersMask);
    for (int i = 0; i < n; ++i) {
        engine::GameObject& g = _found[static_cast<std::size_t>(i)]->gameObject();
        if (&g != &me->gameObject()) return &g.transform();
    }
    return nullptr;
}

engine::Transform* AIFieldOfView::FindClosedStand(float radius, std::string_view tag) {
    viewRadious = radius;
    Vector3 at = transform().position();
    int n = engine::Physics::OverlapSphereNonAlloc(at, radius, _found, kStandMask);
    engine::Transform* best = nullptr;
    float bestDist = 100;
    for (int i = 0; i < n; ++i) {
        engine::Collider* c = _found[static_cast<std::size_t>(i)];
        if (!tag.empty() && !c->CompareTag(tag)) continue;
        float d = engine::Distance(c->transform().position(), at);
        if (d <= bestDist) {
            bestDist = d;
            best = &c->transform();
        }
    }
    return best;
}

bool AIFieldOfView::HasStandBellow(float length) {
    return engine::Physics::Raycast(transform().position(), engine::vec3::down, length, kStandMask);
}

bool AIFieldOfView::IsUnderTheGround(float length) {
    int n = engine::Physics::RaycastNonAlloc(transform().position(), engine::vec3::up, _hits, length, kGroundMask);
    for (int i = 0; i < n; ++i)
        if (_hits[static_cast<std::size_t>(i)].collider->CompareTag("Ground")) return true;
    return false;
}

std::vector<engine::Collider*> AIFieldOfView::FindTargets() {
    std::array<engine::Collider*, 16> found{};
    int n = engine::Physics::OverlapSphereNonAlloc(transform().position() + engine::vec3::up, viewRadious, found);
    return {found.begin(), found.begin() + n};
}

}  // namespace gameplay
