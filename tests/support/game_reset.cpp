/*
 * Puts the game's process-wide state back to its starting values, group by group: progress, scene
 * flow, battle, lobby, then services. ResetGame runs the five local helpers in that order, and
 * they keep no state of their own. Where a class offers a reset function the helper calls it;
 * elsewhere it assigns the static directly, so a changed starting value for such a static has to
 * be repeated here.
 */
#include "tests/support/game_reset.hpp"

#include "game/fighter/battle_link.hpp"
#include "game/fighter/i_damage.hpp"
#include "game/fighter/player_event.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/flow/game_scene_manager.hpp"
#include "game/lobby/game_lobby.hpp"
#include "game/lobby/game_tutorial_guide.hpp"
#include "game/lobby/lobby_scene.hpp"
#include "game/lobby/lobby_shop.hpp"
#include "game/lobby/ui_avatar_selection_box.hpp"
#include "game/lobby/ui_color_selection_box.hpp"
#include "game/lobby/ui_league_icon.hpp"
#include "game/lobby/ui_notify_dot.hpp"
#include "game/lobby/ui_shop_bubble_info.hpp"
#include "game/lobby/ui_shop_eqm_box.hpp"
#include "game/lobby/ui_skill_box.hpp"
#include "game/ports/battle_port.hpp"
#include "game/ports/skill_port.hpp"
#include "game/ports/sound_port.hpp"
#include "game/progress/progress.hpp"
#include "game/services/adz.hpp"
#include "game/services/adz_amazon.hpp"
#include "game/services/adz_touch_block.hpp"
#include "game/services/firebase_event_manager.hpp"
#include "game/services/firebase_utils.hpp"
#include "game/services/game_notification.hpp"
#include "game/services/internet_checker.hpp"
#include "game/services/remote_config_value.hpp"
#include "game/services/tenjin_utils.hpp"
#include "game/services/ui_internet_checker.hpp"
#include "game/skill/player_skill.hpp"
#include "game/skill/skill_template_data.hpp"
#include "game/stage/hazard_registry.hpp"
#include "game/stage/stage_battle.hpp"
#include "game/stage/stage_settings.hpp"
#include "platform/services.hpp"

namespace test_support {

namespace {

// Saved progress held in memory.
void ResetProgress() {
    using namespace gameplay;
    // Fresh prefs are not enough by themselves: these statics would still hold what the previous
    // test earned or loaded.
    RankManager::ResetState();
    CoinManager::ResetState();
    StatManager::ResetState();
    SkillManager::ResetState();
    DailyRewardManager::ResetState();
    PlayerInfo::ResetState();
    ProgressHooks::Reset();
    Equipment::ClearCache();
}

// The scenes' managers and the battle's set-up.
void ResetFlow() {
    using namespace gameplay;
    GamePlayManager::ResetState();
    GameSceneManager::ResetState();
    GameManager::ResetState();
}

// Fighters, skills, hazards and the battle they report to.
void ResetBattle() {
    using namespace gameplay;
    BattlePort::Reset();
    SkillPort::Reset();
    SoundPort::Reset();
    player::PlayerEvent::ClearAllEvents();
    IDamage::onGotDamage.Clear();
    // Both current-battle pointers go back to null, so that the next test does not find the battle
    // of the one before.
    IBattle::SetCurrent(nullptr);
    IStageBattle::SetCurrent(nullptr);
    StageSettings::WithoutBattle() = {};
    HazardRegistry::Reset();
    // This switch goes back to true, not to an empty value like the hooks; a test that turned it
    // off would otherwise leave it off for those that follow.
    PlayerSkill::driveClipEvents = true;
    SkillLibrary::Clear();
}

void ResetLobby() {
    using namespace gameplay;
    GameLobby::ResetState();
    GameTutorialGuide::ResetState();
    LobbyShop::ResetState();
    LobbyDecorations::Clear();
    UI_AvatarSelectionBox::ResetState();
    UI_ColorSelectionBox::ResetState();
    UI_LeagueIcon::ResetState();
    UI_NotifyDot::ResetState();
    UI_ShopBubbleInfo::ResetState();
    UI_ShopEqmBox::ResetState();
    UI_SkillBox::ResetState();
}

// The game's service layer and the platform services under it.
void ResetServices() {
    orvane::adz::Adz::ResetStatics();
    orvane::adz::amazon::AdzAmazon::id_amz = {};
    // Null means no builder is registered; one left behind could still refer to objects of a
    // finished test.
    orvane::adz::AdzTouchBlock::buildVisuals = nullptr;
    orvane::firebase::FirebaseUtils::Reset();
    orvane::firebase::FirebaseEventManager::Reset();
    orvane::firebase::RemoteConfigValue::Reset();
    orvane::tenjin::TenjinUtils::Reset();
    orvane::InternetChecker::_instance = nullptr;
    orvane::UI_InternetChecker::buildVisuals = nullptr;
    gameplay::utils::GameNotification::Reset();
    platform::Services::Reset();
}

}  // namespace

// One line per group; a group of hooks the game gathers behind one reset gets its line here.
void ResetGame() {
    // GameTest runs these groups both in SetUp and in TearDown, so every reset listed must
    // tolerate running again with nothing used in between.
    ResetProgress();
    ResetFlow();
    ResetBattle();
    ResetLobby();
    ResetServices();
}

}  // namespace test_support
