#include "game/stage/hazard_pulse.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/renderer_component.hpp"

namespace gameplay {

void HazardPulse::MakeOwnMaterial() {
    if (auto* renderer = GetComponent<engine::RendererComponent>()) renderer->material();
}

void HazardPulse::OnEnable() {
    _t = 0;
    if (!_scaleKnown) {
        _fullScale = transform().localScale();
        _scaleKnown = true;
    }
    Update();
}

void HazardPulse::Update() {
    _t += engine::Time::deltaTime();
    // The glow is only ever drawn: with nothing to draw it the material is left alone, and the
    // first step with a renderer sets it.
    if (engine::Renderer::installed())
        if (auto* renderer = GetComponent<engine::RendererComponent>()) {
            const float swing = 0.5f + 0.5f * std::sin(_t * speed);
            renderer->material().SetFloat("_Alpha", minAlpha + (maxAlpha - minAlpha) * swing);
        }
    if (growTime > 0) transform().SetLocalScale(_fullScale * (growFrom + (1 - growFrom) * engine::Clamp01(_t / growTime)));
}

}  // namespace gameplay
