/*
 * Gives the HUD one shared spelling for its string keys, so that the code registering a template
 * and the code asking for it by path cannot drift apart. The builders in hud_prefabs.cpp are
 * registered under several of these paths, and the ranking screen later instantiates its player
 * bar through the same constant. The values are compile-time pointers to literals, so there is no
 * state here and no order of initialisation to respect.
 */
#pragma once
// Resource paths of the HUD's templates and pictures.
namespace gameplay {

struct HudPaths {
    static constexpr const char* kHPBar = "UI/UI_PlayerHPBar";
    static constexpr const char* kLifePanel = "UI/UIPlayerLifePanel";
    static constexpr const char* kDamageNumber = "UI/UI_DamageNumber";
    static constexpr const char* kRetryScreen = "UI/UI_RetryScreen";
    static constexpr const char* kRewardBattleEnd = "UI/UI_RewardPopupOnBattleEnd";
    static constexpr const char* kRankingScreen = "UI/UI_RankingScreen";
    static constexpr const char* kRankingListBar = "UI/UI_RankingListBar";
    // The list and its bar are separate templates: the list is an empty column, and rows are
    // instances of the bar path above.
    static constexpr const char* kRankingList = "UI/UI_RankingList";
    static constexpr const char* kGodModePopup = "UI/UI_GodModePopup";
    static constexpr const char* kWaitForOpps = "UI/UI_WaitForOpponents";
    static constexpr const char* kVSScreen = "UI/VSScreen";
    static constexpr const char* kLeagueRewards = "UI/UI_LeagueRewardPopup";
    static constexpr const char* kSkillTutorial = "Tutorials/ui_skill_clip";
    static constexpr const char* kSkillEqmTutorial = "Tutorials/ui_skill_eqm_clip";
    static constexpr const char* kHealEffect = "Effects/eff_heal";
    static constexpr const char* kBomb = "Skills/skill_1013";

    // Pictures (PNG, rasterised from the SVGs at build time).
    static constexpr const char* kCoinIcon = "UI Icons/coin";
    static constexpr const char* kRankPointIcon = "UI Icons/rank_point";
    static constexpr const char* kHandIcon = "UI Icons/hand";
    // BuildLifePanel passes this to HudArt::Icon for its three hearts.
    static constexpr const char* kHeartIcon = "UI Icons/heart";
    static constexpr const char* kShieldIcon = "UI Icons/god_mode";
    static constexpr const char* kHealIcon = "UI Icons/heal";
    static constexpr const char* kBombIcon = "UI Icons/bomb";
    static constexpr const char* kGiftIcon = "UI Icons/gift";
    static constexpr const char* kAdIcon = "UI Icons/ad";
    static constexpr const char* kSkillClipPicture = "Tutorials/skill_clip";
    static constexpr const char* kSkillEqmClipPicture = "Tutorials/skill_eqm_clip";
};

}  // namespace gameplay
