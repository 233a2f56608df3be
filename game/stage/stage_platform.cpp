#include "game/stage/stage_platform.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer_component.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/stage/stage_platform_disappeared.hpp"
#include "game/stage/stage_platform_moving.hpp"

namespace gameplay {

float StagePlatform::size() const { return _model ? _model->localScale().x : 0.0f; }
engine::Vector3 StagePlatform::position() const { return transform().position(); }
engine::Vector3 StagePlatform::localPosition() const { return transform().localPosition(); }

void StagePlatform::SetMaterial(const std::shared_ptr<engine::Material>& mat) {
    if (!_model || !mat) return;
    auto* renderer = _model->gameObject().GetComponent<engine::RendererComponent>();
    if (!renderer) return;
    renderer->SetSharedMaterial(mat);
    const engine::Vector3 scale = _model->localScale();
    renderer->material().SetMainTextureScale({scale.x * 0.1f, scale.y * 0.1f});
}

void StagePlatform::AddRandomMove() {
    // A moving platform carries the fighters standing on it (they ride the carrier layer), and it
    // moves as a kinematic body so that it pushes what it meets instead of jumping through it.
    gameObject().SetLayer(PhysicsLayers::kCarrier);
    if (!GetComponent<engine::Rigidbody>()) {
        auto& body = gameObject().AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
    }
    if (!GetComponent<Stage_PlatformMoving>()) gameObject().AddComponent<Stage_PlatformMoving>();
}

void StagePlatform::AddRandomDisappeared() {
    if (!GetComponent<Stage_PlatformDisappeared>()) gameObject().AddComponent<Stage_PlatformDisappeared>();
}

}  // namespace gameplay
