/*
 * Plays the badge's move as one half sine wave: Play checks the name and resets the clock, and
 * Update scales the badge each frame until duration has passed, then restores it.
 */
#include "game/hud/league_panel_animation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/ui_image.hpp"

namespace gameplay {

void LeaguePanelAnimation::Play(std::string_view state) {
    // An unknown name leaves a running animation untouched.
    if (state != "Up" && state != "Down") {
        engine::Log::Warning("[gameplay] league panel: no animation \"{}\"", state);
        return;
    }
    _state = std::string(state);
    _t = 0;
    _playing = true;
}

void LeaguePanelAnimation::Update() {
    if (!_playing) return;
    _t += engine::Time::deltaTime();
    const float k = std::clamp(_t / duration, 0.0f, 1.0f);
    // Rises from 0 to 1 and falls back. Halfway, at 0.45 s of 0.9, "Up" stands at scale 1.35 and
    // "Down" at 0.8.
    const float bump = std::sin(k * 3.1415927f);
    const float s = _state == "Up" ? 1 + 0.35f * bump : 1 - 0.2f * bump;
    transform().SetLocalScale({s, s, 1});
    if (flash) flash->SetAlpha(_state == "Up" ? bump : 0.0f);
    if (k >= 1) {
        _playing = false;
        transform().SetLocalScale(engine::Vector3(1));
        if (flash) flash->SetAlpha(0);
    }
}

}  // namespace gameplay
