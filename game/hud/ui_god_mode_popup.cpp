/*
 * Opening stores the running time scale and freezes the game, and OnDisable puts the stored value
 * back. Taking the reward and declining both set gotRewards, so whichever comes first wins and a
 * later press or ad result does nothing.
 */
#include "game/hud/ui_god_mode_popup.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/services/adz.hpp"
#include "game/services/firebase_utils.hpp"

namespace gameplay {

using orvane::adz::Adz;

void UI_GodModePopup::OnEnable() {
    timeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    if (!Adz::IsRewaredAdAvailable()) engine::Destroy(&gameObject());
}

void UI_GodModePopup::OnDisable() { engine::Time::SetTimeScale(timeScale); }

void UI_GodModePopup::GetReward() {
    if (gotRewards) return;
    // The ad's result can arrive after the popup is gone, so the callback tests this reference
    // first.
    engine::Ref<UI_GodModePopup> self(this);
    Adz::ShowRewaredAd([self](bool rewarded) {
        if (rewarded && self) self->SetGodMode();
    });
}

void UI_GodModePopup::SetGodMode() {
    if (gotRewards) return;
    gotRewards = true;
    GamePlayManager::godmodeCount = kBattles;
    orvane::firebase::FirebaseUtils::LogEvent("ad_reward_godmode");
    engine::Destroy(&gameObject());
}

void UI_GodModePopup::NoThanks() {
    if (gotRewards) return;
    gotRewards = true;
    engine::Destroy(&gameObject());
}

}  // namespace gameplay
