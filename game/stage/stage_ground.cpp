/*
 * Resizes and dresses the ground block, keeping model, collider and ledge markers in step.
 * SetMaterial tiles by the width SetSize leaves on the model, so set the size first: a later
 * resize does not retile.
 */
#include "game/stage/stage_ground.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer_component.hpp"

namespace gameplay {

engine::Vector3 StageGround::size() const { return _collider ? _collider->size() : engine::Vector3(0); }
engine::Vector3 StageGround::position() const { return transform().position(); }
engine::Vector3 StageGround::localPosition() const { return transform().localPosition(); }

void StageGround::SetSize(float size) {
    if (!_model) return;
    engine::Vector3 scale = _model->localScale();
    scale.x = size;
    _model->SetLocalScale(scale);
    if (_collider) _collider->SetSize(engine::Vector3(size, scale.y, scale.z));
    if (_ledgeLeft) _ledgeLeft->SetLocalPosition(engine::Vector3(-size / 2, 0, 0));
    if (_ledgeRight) _ledgeRight->SetLocalPosition(engine::Vector3(size / 2, 0, 0));
}

void StageGround::SetMaterial(const std::shared_ptr<engine::Material>& mat) {
    if (!_model || !mat) return;
    auto* renderer = _model->gameObject().GetComponent<engine::RendererComponent>();
    if (!renderer) return;
    // The shared material goes on first, so the tiling below lands on the block's own copy; a
    // width of 22 repeats the texture 4.4 times.
    renderer->SetSharedMaterial(mat);
    const engine::Vector3 scale = _model->localScale();
    renderer->material().SetMainTextureScale({scale.x * 0.2f, scale.y * 0.2f});
}

}  // namespace gameplay
