// The battle's rules, checked once per frame after every other update: fighters out of the
// arena, knock-out credit, respawns, eliminated opponents and the win; the final blow's slow
// motion; the target queries that skills and hazards use.
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_settings.hpp"
#include "game/battle/game_play.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/battle/i_battle_ui.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_control.hpp"
#include "game/fighter/player_state.hpp"
#include "game/stage/game_stage.hpp"

namespace gameplay {

namespace {
constexpr const char* kExposure = "_Exposure";
// Fighters waiting to respawn are parked far away; a target that far is no target.
constexpr float kMaxTargetSqrDistance = 9999;
}  // namespace

void GamePlay::LateUpdate() {
    if (_isPlay) CheckGameCondition();
}

bool GamePlay::CheckOutOfStage(const engine::Vector3& p) const {
    return p.x > m_StageLimitX || p.x < -m_StageLimitX || p.y > m_StageLimitTop || p.y < m_StageLimitBottom;
}

// The opponents are looked at first, from the last position down, and the player last. When the
// player and the last opponent leave the arena in the same frame, the battle is won: the win is
// decided before the player's own out is counted, so that out falls into the game-over phase (no
// life is taken, the player respawns as usual) and no retry screen is asked for. Deciding it the
// other way round would make the same frame a loss without a retry left and a win with one.
void GamePlay::CheckGameCondition() {
    for (int i = static_cast<int>(_playerList.size()) - 1; i >= 1; --i) {
        Player* p = _playerList[static_cast<std::size_t>(i)].get();
        if (p && !p->IsOut && IsOut(*p)) OnAIOut(*p);
    }
    if (!_isGameOver && _killCount == _killTarget) {
        _isPlayerWin = true;
        OnGameOver();
    }
    if (!_playerList.empty()) {
        Player* p1 = _playerList.front().get();
        if (p1 && !p1->IsOut && IsOut(*p1)) OnPlayerOut(*p1);
    }
}

bool GamePlay::IsOut(Player& player) {
    if (player.IsOut) return true;
    const engine::Vector3 p = player.transform().position();
    if (!CheckOutOfStage(p)) return false;
    player.OnOut();
    ShowKnockOutEffect(player, p);
    if (!isTutorial()) {
        const int attacker = player.state().lastAttackerID;
        // By id, not by list position: positions shift as opponents are removed.
        if (attacker >= 0)
            if (Player* credited = FindPlayerByID(attacker)) credited->state().killCount += 1;
    }
    return true;
}

engine::GameObject* GamePlay::KnockOutEffect(Player& player) {
    engine::Ref<engine::GameObject>& effect = _deadEffects[player.playerID()];
    if (!effect) {
        effect = engine::Instantiate(eff_dead);
        if (!effect) return nullptr;
        effect->SetActive(false);
        for (auto* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->startColor = player.color;
    }
    return effect.get();
}

void GamePlay::ShowKnockOutEffect(Player& player, const engine::Vector3& at) {
    engine::GameObject* effect = KnockOutEffect(player);
    if (!effect) return;
    effect->transform().SetPosition(at);
    const float len = engine::Magnitude(at);
    // Towards the arena's centre.
    if (len > 0.00001f) effect->transform().SetRotation(engine::LookRotation(-at / len));
    // Off and on again, so a reused effect plays from its start.
    effect->SetActive(false);
    effect->SetActive(true);
}

Player* GamePlay::FindPlayerByID(int id) const {
    for (auto& p : _playerList)
        if (p && p->playerID() == id) return p.get();
    return nullptr;
}

void GamePlay::OnPlayerOut(Player& p1) {
    if (p1.state().lifes() > 0) {
        StartRoutine(WaitAndRespawn(&p1));
        return;
    }
    _isPlayerWin = false;
    ShowRetryOrEnd();
}

void GamePlay::ShowRetryOrEnd() {
    if (retryAmount <= 0 || _isGameOver)
        OnGameOver();
    else
        StartRoutine(DelayRetryScreen());
}

engine::Routine GamePlay::DelayRetryScreen() {
    co_await engine::Wait(kRetryScreenDelay);
    // The last opponent may have fallen meanwhile: a battle that is over offers no retry.
    if (_isGameOver) co_return;
    if (auto* hud = ui())
        hud->ShowRetryScreen();
    else
        OnGameOver();
}

void GamePlay::OnAIOut(Player& ai) {
    const int lifes = ai.state().lifes();
    if (isTutorial() && lifes == 2) {
        StartRoutine(DelaySkillTutorial());
        StartRoutine(WaitAndRespawn(&ai));
    } else if (lifes <= 0) {
        _killCount += 1;
        std::erase_if(_playerList, [&ai](const engine::Ref<Player>& p) { return p.get() == &ai; });
    } else {
        StartRoutine(WaitAndRespawn(&ai));
    }
}

engine::Routine GamePlay::DelaySkillTutorial() {
    co_await engine::Wait(kSkillTutorialDelay);
    ShowSkillTutorial();
}

void GamePlay::ShowSkillTutorial() {
    auto* hud = ui();
    if (!hud) return;
    engine::Time::SetTimeScale(0);
    hud->ShowSkillTutorial([] { engine::Time::SetTimeScale(1); });
}

engine::Routine GamePlay::WaitAndRespawn(engine::Ref<Player> player) {
    co_await engine::Wait(kRespawnSeconds);
    if (!player) co_return;
    RespawnPlayer(*player);
    if (!_isGameOver && player->playerID() == 0 && player->state().lifes() == 1)
        if (auto* hud = ui()) hud->ShowRewardsScreen();
}

void GamePlay::RespawnPlayer(Player& player) {
    player.OnRespawn();
    engine::Vector3 at{0, 10, 0};
    if (GameStage* stage = GameStage::Instance) at = stage->GetRandomRespawnPosition();
    Place(player, at);
}

// --- the final blow -------------------------------------------------------------------------------

bool GamePlay::FinalBlow() {
    if (_playerList.size() > 2) return false;
    for (auto& p : _playerList) {
        if (!p || p->IsBlowOut) continue;
        const engine::Vector3 at = p->transform().position();
        engine::Instantiate(eff_finalBlow, engine::Vector3(at.x, at.y, 2), engine::kIdentity);
    }
    // A second last-life blow inside the slow motion rides on the one already running, which
    // restores the exposure it found before either.
    if (!_finalBlow.IsRunning()) _finalBlow = StartRoutine(ShowFinalBlow());
    return true;
}

engine::Routine GamePlay::ShowFinalBlow() {
    if (_playerControl) _playerControl->gameObject().SetActive(false);
    const auto& sky = engine::RenderSettings::skybox();
    if (sky) {
        _savedExposure = sky->GetFloat(kExposure);
        sky->SetFloat(kExposure, kFinalBlowExposure);
    }
    engine::Time::SetTimeScale(kFinalBlowTimeScale);
    co_await engine::WaitRealtime(kFinalBlowSeconds);
    if (_playerControl) _playerControl->gameObject().SetActive(true);
    engine::Time::SetTimeScale(1);
    if (const auto& now = engine::RenderSettings::skybox()) now->SetFloat(kExposure, _savedExposure);
}

// --- target queries -------------------------------------------------------------------------------

Player* GamePlay::GetPlayer(int id) const {
    if (id < 0 || id >= static_cast<int>(_playerList.size())) return nullptr;
    return _playerList[static_cast<std::size_t>(id)].get();
}

Player* GamePlay::GetClosedTarget(Player* myPlayer) const {
    const std::size_t n = _playerList.size();
    if (n <= 1) return nullptr;
    if (n == 2) {
        Player* first = _playerList[0].get();
        return first != myPlayer ? first : _playerList[1].get();
    }
    if (!myPlayer) return nullptr;
    const engine::Vector3 from = myPlayer->transform().position();
    Player* best = nullptr;
    float bestSqr = kMaxTargetSqrDistance;
    for (auto& ref : _playerList) {
        Player* p = ref.get();
        if (!p || p == myPlayer) continue;
        const float d = engine::SqrMagnitude(p->transform().position() - from);
        if (d < bestSqr) {
            bestSqr = d;
            best = p;
        }
    }
    return best;
}

StageSettings GamePlay::stageSettings() const {
    return StageSettings{GamePlayManager::play_league(), GamePlayManager::isTutorial};
}

Player* GamePlay::GetRandomTarget(Player* excludePlayer) {
    const int n = static_cast<int>(_playerList.size());
    if (n == 0) return nullptr;
    if (!excludePlayer) return _playerList[static_cast<std::size_t>(engine::Random::Range(0, n))].get();
    if (n == 1) return nullptr;
    if (n == 2) {
        Player* first = _playerList[0].get();
        return first != excludePlayer ? first : _playerList[1].get();
    }
    for (;;) {
        Player* p = _playerList[static_cast<std::size_t>(engine::Random::Range(0, n))].get();
        if (p != excludePlayer) return p;
    }
}

// --- debug ----------------------------------------------------------------------------------------

void GamePlay::debug_win() {
    if (_isGameOver) return;
    _isPlayerWin = true;
    OnGameOver();
}

void GamePlay::debug_lose() {
    if (_isGameOver) return;
    _isPlayerWin = false;
    if (retryAmount <= 0)
        OnGameOver();
    else
        StartRoutine(DelayRetryScreen());
}

}  // namespace gameplay
