/*
 * Ties the HUD's resource paths to the functions that build them, so that later code can
 * instantiate a template by path alone. Ensure is the cheap entry point, which falls through to
 * Register when the templates are absent.
 */
#include "game/hud/hud_prefabs.hpp"

#include "engine/core/prefab.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/hud_names.hpp"
#include "game/hud/tutorial_screen.hpp"
#include "game/widgets/popup_confirm.hpp"
#include "game/widgets/setting_screen.hpp"

namespace gameplay {

void HudPrefabs::Register() {
    engine::Prefabs::Register(HudPaths::kHPBar, &BuildHPBar);
    engine::Prefabs::Register(HudPaths::kLifePanel, &BuildLifePanel);
    engine::Prefabs::Register(HudPaths::kDamageNumber, &BuildDamageNumber);
    engine::Prefabs::Register(HudPaths::kRetryScreen, &BuildRetryScreen);
    engine::Prefabs::Register(HudPaths::kRewardBattleEnd, &BuildRewardPopup);
    engine::Prefabs::Register(HudPaths::kGodModePopup, &BuildGodModePopup);
    engine::Prefabs::Register(HudPaths::kRankingScreen, &BuildRankingScreen);
    engine::Prefabs::Register(HudPaths::kRankingList, &BuildRankingList);
    engine::Prefabs::Register(HudPaths::kRankingListBar, &BuildRankingListBar);
    engine::Prefabs::Register(HudPaths::kHealEffect, &BuildHealEffect);
    TutorialScreen::Register();
    SettingScreen::Register();
    PopupConfirm::Register();
    HudArt::InstallInlineIcons();
}

void HudPrefabs::Ensure() {
    // The ranking screen's path, seventh to be registered, stands for the whole set: if it is
    // present, Register is taken to have run.
    if (!engine::Prefabs::Has(HudPaths::kRankingScreen)) Register();
    // On a first call this is a second run, since Register also ends with it.
    HudArt::InstallInlineIcons();
}

}  // namespace gameplay
