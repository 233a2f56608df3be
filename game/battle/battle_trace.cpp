/*
 * Turns battle moments into trace records. The start and the end are written directly by their own
 * calls, while the events between them arrive through handlers that FollowHub puts on the shared
 * hub and that all pass through one helper, so their records have the same shape.
 */
#include "game/battle/battle_trace.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/io/trace.hpp"
#include "game/battle/game_play.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_event.hpp"
#include "game/flow/game_play_manager.hpp"

namespace gameplay {
namespace {
const char* ModeName() {
    // The tutorial flag is tested first, so it wins over whatever play mode is set.
    if (GamePlayManager::isTutorial) return "tutorial";
    return GamePlayManager::play_mode == GamePlayManager::PlayMode::Ranked ? "ranked" : "free_play";
}

// The default is an empty array, so "args" is an array even for events without values. The raiser
// is read when the event fires, not when the handler is added.
void Hub(const char* event, nlohmann::json args = nlohmann::json::array()) {
    engine::Trace::Record("hub", {{"event", event}, {"fighter", player::PlayerEvent::raisedBy}, {"args", std::move(args)}});
}
}  // namespace

void BattleTrace::BattleStart(GamePlay& battle, int stageType) {
    if (!engine::Trace::enabled()) return;
    nlohmann::json fighters = nlohmann::json::array();
    // An empty fighter slot is skipped, so the list can be shorter than playerCount.
    for (int i = 0; i < battle.playerCount(); ++i)
        if (Player* p = battle.GetPlayer(i)) fighters.push_back(nlohmann::json{{"name", p->gameObject().name()}, {"id", p->playerID()}});
    engine::Trace::Record("battle_start", {{"fighters", fighters},
                                           {"league", GamePlayManager::play_league()},
                                           {"mode", ModeName()},
                                           {"stage_type", stageType}});
}

void BattleTrace::GameOver(GamePlay&, bool win, int rankPoints, int coins, float length) {
    if (!engine::Trace::enabled()) return;
    engine::Trace::Record("game_over", {{"win", win},
                                        {"rank_points", rankPoints},
                                        {"coins", coins},
                                        {"length", length},
                                        {"mode", ModeName()},
                                        {"league", GamePlayManager::play_league()}});
}

void BattleTrace::FollowHub() {
    // Tested once, at subscription: a trace opened later gets no hub lines from this battle. The
    // handlers are lambdas without an owner, so they go only when the whole hub is cleared; a
    // second call before that would record each event twice.
    if (!engine::Trace::enabled()) return;
    using player::PlayerEvent;
    PlayerEvent::DashStart.Add([] { Hub("DashStart"); });
    PlayerEvent::AttackHit.Add([](float damage, bool critical) { Hub("AttackHit", {damage, critical}); });
    PlayerEvent::AttackCrash.Add([] { Hub("AttackCrash"); });
    PlayerEvent::UseSkill.Add([] { Hub("UseSkill"); });
    PlayerEvent::OnKnocked.Add([](float time) { Hub("OnKnocked", {time}); });
    PlayerEvent::OnOut.Add([] { Hub("OnOut"); });
    PlayerEvent::OnBlowToDead.Add([] { Hub("OnBlowToDead"); });
    PlayerEvent::OnRespawn.Add([] { Hub("OnRespawn"); });
    PlayerEvent::OnCombo.Add([](int count, float multiplier) { Hub("OnCombo", {count, multiplier}); });
    PlayerEvent::OnComboEnd.Add([] { Hub("OnComboEnd"); });
}

}  // namespace gameplay
