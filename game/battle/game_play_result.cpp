// The end of a battle: game over with the payout and the records, the retry, and the hand-over
// from the result screens to the ranking screen, the next battle or the lobby.
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "game/battle/battle_reward.hpp"
#include "game/battle/game_play.hpp"
#include "game/battle/battle_trace.hpp"
#include "game/battle/i_battle_ui.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_control.hpp"
#include "game/fighter/player_state.hpp"
#include "game/flow/audio_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/flow/service_links.hpp"
#include "game/progress/abandoned_battle.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/services/adz.hpp"
#include "game/services/firebase_event_manager.hpp"

namespace gameplay {

using orvane::firebase::FirebaseEventManager;

namespace {
constexpr int kResultLose = 0;
constexpr int kResultWin = 1;
// Reported in addition to the final result: a ranked battle retried once and then won sends 2 and
// later 1.
constexpr int kResultRetry = 2;
}  // namespace

// Meaningful only after OnGameOver(), which turns _playtime from a start time into a duration.
int GamePlay::bonusCoins_playtime() const { return _isPlayerWin ? BattleReward::TimeBonus(_playtime) : 0; }

// Two coins for each step of the longest combo, so a best combo of 7 gives 14; a loss or a missing
// player gives 0.
int GamePlay::bonusCoins_combo() const {
    Player* p = YouPlayer();
    return _isPlayerWin && p ? 2 * p->state().maxComboCount() : 0;
}

// Works on a copy of the play time, so a substituted value never reaches _playtime. playerCount()
// is the number of fighters still listed, not the number that started: with four at the start and
// two opponents eliminated, it passes 2.
int GamePlay::CalculateBP() {
    Player* p = YouPlayer();
    float playtime = _playtime;
    // Only the debug panel can win without a knock-out; such a win still pays a believable time.
    if (_isPlayerWin && _killCount == 0) playtime = engine::Random::Range(30.0f, 60.0f);
    const float damage = p ? p->state().totalDamageDealt : 0;
    const int lives = p ? p->state().lifes() : 0;
    return BattleReward::RankPoints(_isPlayerWin, playtime, damage, GamePlayManager::play_league(), lives,
                                    playerCount());
}

// Callers set _isPlayerWin first. The guard matters beyond the screens: a battle started at 100
// and ended at 145 gets a _playtime of 45, and a second pass would subtract that 45 from the clock
// again.
void GamePlay::OnGameOver() {
    if (_isGameOver) return;
    if (AudioManager::Instance) AudioManager::Instance->StopBGM();
    _isGameOver = true;
    _playtime = engine::Time::time() - _playtime;
    for (auto& ai : _aiControls)
        if (ai && ai.stop) ai.stop();

    // The tutorial leaves here, before points, coins, records and event_GameOver. As it has no
    // summary, it reports the end to the game manager itself and moves on after a delay.
    if (isTutorial()) {
        engine::Log::Info("[gameplay] tutorial battle over");
        BattleTrace::GameOver(*this, _isPlayerWin, 0, 0, _playtime);
        if (auto* hud = ui()) hud->ShowWin();
        if (_playerControl) _playerControl->gameObject().SetActive(false);
        if (GameManager::Instance) GameManager::Instance->OnGamePlayEnded(_isPlayerWin);
        StartRoutine(DelayTutorialNextBattle());
        return;
    }

    const bool ranked = GamePlayManager::play_mode == GamePlayManager::PlayMode::Ranked;
    // Free play never pays rank points, whatever an earlier battle left here.
    GamePlayManager::battlePointsAmount = ranked ? CalculateBP() : 0;

    Player* p1 = YouPlayer();
    const int combo = p1 ? p1->state().maxComboCount() : 0;
    const int league = GamePlayManager::play_league();
    if (p1) PlayerInfo::RecordBattle(_isPlayerWin, p1->state().killCount, p1->state().maxDamageDealt, combo);
    GamePlayManager::battleCoinsPaid = 0;
    // Needs battlePointsAmount from above, since the coins depend on the rank points.
    GamePlayManager::battleCoinsAmount =
        BattleReward::Coins(_isPlayerWin, combo, GamePlayManager::battlePointsAmount, league);
    // A win is never turned into a loss by closing the game on its result screens.
    if (_isPlayerWin) AbandonedBattle::Close();
    if (_isPlayerWin) {
        if (auto* hud = ui()) hud->ShowWin();
        engine::Instantiate(eff_levelComplete);
    } else {
        if (auto* hud = ui()) hud->ShowLose();
    }
    engine::Log::Info("[gameplay] game over: {}, {} rank points, {} coins, {:.1f} s", _isPlayerWin ? "won" : "lost",
                      GamePlayManager::battlePointsAmount, GamePlayManager::battleCoinsAmount, _playtime);
    FirebaseEventManager::BattleResult(league, _isPlayerWin ? kResultWin : kResultLose);
    BattleTrace::GameOver(*this, _isPlayerWin, GamePlayManager::battlePointsAmount, GamePlayManager::battleCoinsAmount,
                          _playtime);
    // Raised last, so listeners find the amounts, the records and the result display already
    // settled.
    event_GameOver.Raise();
}

engine::Routine GamePlay::DelayTutorialNextBattle() {
    co_await engine::Wait(kTutorialNextBattleDelay);
    if (GameManager::Instance) GameManager::Instance->NextBattle();
}

// Returns false with nothing changed when no retry is left, the battle is over or the player is
// gone. A tutorial retry costs nothing; elsewhere retryAmount starts at 1, so a second defeat ends
// the battle.
bool GamePlay::RetryBattle(bool withGod) {
    if (retryAmount <= 0) return false;
    if (_isGameOver) {
        engine::Log::Warning("[gameplay] no retry: the battle is already over");
        return false;
    }
    Player* p1 = YouPlayer();
    if (!p1) return false;
    if (!isTutorial()) {
        retryAmount -= 1;
        FirebaseEventManager::BattleResult(GamePlayManager::play_league(), kResultRetry);
    }
    p1->gameObject().SetActive(true);
    p1->Revive(withGod);
    // Revive() doesn't place the fighter; this moves it from outside the arena to a respawn
    // position.
    RespawnPlayer(*p1);
    return true;
}

// Books the points OnGameOver() computed, so it must run after it and once per battle. Rank
// protection replaces a loss's points with 0 and leaves a win's untouched.
void GamePlay::ShowSummary() {
    const int points = !_isPlayerWin && GamePlayManager::useRankProtection ? 0 : GamePlayManager::battlePointsAmount;
    RankManager::YouGotRankPoints(points);
    // For a loss, this is where the abandoned-battle record closes, once its points are booked; a
    // win closed it at game over.
    AbandonedBattle::Close();
    if (GameManager::Instance) GameManager::Instance->OnGamePlayEnded(_isPlayerWin);
    if (auto* hud = ui()) hud->ShowRankingScreen();
    event_OnRankingScreen.Raise();
}

void GamePlay::FreePlayEnd() {
    if (GameManager::Instance) GameManager::Instance->GoToLobby();
}

void GamePlay::NextBattle() {
    // Captures nothing and looks the manager up when it runs, so it doesn't depend on this object
    // still existing after an ad.
    auto next = [] {
        if (GameManager::Instance) GameManager::Instance->NextBattle();
    };
    if (links::InterstitialAdPlace() != 1)
        next();
    else
        ShowAd(next);
}

void GamePlay::NextToLobby() {
    auto next = [] {
        if (GameManager::Instance) GameManager::Instance->GoToLobby();
    };
    if (links::InterstitialAdPlace() != 1)
        next();
    else
        ShowAd(next);
}

// Without a game manager or when the timing check refuses, onEnd runs at once, before this
// returns; otherwise it is handed over to the ad service. Callers should therefore leave nothing
// to do after the call.
void GamePlay::ShowAd(std::function<void()> onEnd) {
    if (GameManager::Instance && GameManager::Instance->CheckInterstitialAdTiming())
        orvane::adz::Adz::ShowInterstitialAd(std::move(onEnd));
    else if (onEnd)
        onEnd();
}

}  // namespace gameplay
