/*
 * Draws one look at random when the component wakes, then switches on its light as the sun and
 * sets its sky; a look without a light or sky leaves that setting alone.
 */
#include "game/stage/stage_lighting.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/light.hpp"
#include "engine/render/render_settings.hpp"

namespace gameplay {

void StageLighting::Awake() {
    if (_enviromentalSettings.empty()) {
        engine::Log::Warning("[gameplay] the stage has no light-and-sky look; the scene keeps its own");
        return;
    }
    // The upper bound is never drawn, so three looks give 0 to 2, each a legal index.
    _chosen = engine::Random::Range(0, static_cast<int>(_enviromentalSettings.size()));
    const EnvironmentSetting& look = _enviromentalSettings[static_cast<std::size_t>(_chosen)];
    if (look.DirectionalLight) {
        look.DirectionalLight->SetActive(true);
        if (auto* light = look.DirectionalLight->GetComponent<engine::Light>()) engine::RenderSettings::SetSun(light);
    }
    if (look.Skybox) engine::RenderSettings::SetSkybox(look.Skybox);
}

}  // namespace gameplay
