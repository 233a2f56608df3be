/*
 * Answers the battle controller's interface calls by switching plain objects, writing log lines
 * and calling back into GamePlay. Awake creates the switchable objects inactive, and the Show
 * methods turn them on later. Screens that take time are routines: the game-over event starts the
 * result popup, which hands over to the summary or the free-play end, and the ranking screen then
 * chooses the next battle or the lobby. Both fetch GamePlay::Instance again after each wait and
 * stop if the battle is gone.
 */
#include "game/battle/headless_battle_ui.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/battle/countdown.hpp"
#include "game/battle/game_play.hpp"
#include "game/fighter/player.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/rank_manager.hpp"

namespace gameplay {

// Makes an inactive child of this object. Text is added only if a label is given and this object
// has a rect transform: "WinLabel" gets its words on a canvas, while "SettingButton", passed a
// null label, stays bare everywhere.
engine::GameObject& HeadlessBattleUI::Part(const char* name, const char* label) {
    auto& go = engine::GameObject::Create(name, &transform());
    go.SetActive(false);
    // On a canvas the labels can be read on screen; elsewhere they are plain objects.
    if (label && GetComponent<engine::RectTransform>()) {
        auto& rect = go.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({1000, 300});
        rect.SetAnchoredPosition({0, 300});
        auto& text = go.AddComponent<engine::Text>();
        text.SetText(label);
        text.SetFontSize(180);
        text.SetBold(true);
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    return go;
}

void HeadlessBattleUI::Awake() {
    _setting = &Part("SettingButton", nullptr);
    _lifePanel = &Part("LifePanel", nullptr);
    _win = &Part("WinLabel", "YOU WIN");
    _lose = &Part("LoseLabel", "YOU LOSE");
}

// The event is static and outlives this component, so each Add needs its Remove in OnDisable;
// otherwise the event would go on calling an object that may be gone. While disabled, the
// component opens no result popup.
void HeadlessBattleUI::OnEnable() { GamePlay::event_GameOver.Add(this, &HeadlessBattleUI::OnGameOver); }
void HeadlessBattleUI::OnDisable() { GamePlay::event_GameOver.Remove(this, &HeadlessBattleUI::OnGameOver); }

void HeadlessBattleUI::ShowSetting(bool show) {
    if (_setting) _setting->SetActive(show);
}

engine::GameObject* HeadlessBattleUI::ShowGodModePopup() {
    engine::Log::Info("[gameplay] hud: no god-mode offer without the battle HUD");
    return nullptr;
}

// The object is named after the fighter's object, not after the display name, which goes only to
// the log. Each call appends another entry, and calling twice for one fighter gives two.
void HeadlessBattleUI::CreateStatusDisplay(Player& player, const Color& color, const std::string& name, int avatarID) {
    auto& go = engine::GameObject::Create("Status " + player.gameObject().name(), &transform());
    _status.emplace_back(&go);
    engine::Log::Info("[gameplay] hud: {} as \"{}\", colour {}, avatar {}", player.gameObject().name(), name,
                      ColorText(color), avatarID);
}

void HeadlessBattleUI::ShowLifePanel(bool show) {
    if (_lifePanel) _lifePanel->SetActive(show);
}

void HeadlessBattleUI::StartCountdown() { _countdown = &Countdown::Create(&transform()).gameObject(); }

void HeadlessBattleUI::ShowWin() {
    if (_win) _win->SetActive(true);
    engine::Log::Info("[gameplay] hud: YOU WIN");
}

void HeadlessBattleUI::ShowLose() {
    if (_lose) _lose->SetActive(true);
    engine::Log::Info("[gameplay] hud: YOU LOSE");
}

void HeadlessBattleUI::ShowRetryScreen() {
    // Counted before the battle is looked up, so the count covers every request, even one that
    // finds no battle.
    ++_retries;
    GamePlay* battle = GamePlay::Instance;
    if (!battle) return;
    if (GamePlay::isTutorial() && retryInTutorial) {
        engine::Log::Info("[gameplay] hud: tutorial retry");
        battle->RetryBattle(false);
        return;
    }
    engine::Log::Info("[gameplay] hud: no revive offer without the battle HUD");
    // This is the controller's method, not the one of the same name here. The result popup opens
    // only when event_GameOver comes back to this object.
    battle->OnGameOver();
}

void HeadlessBattleUI::ShowSkillTutorial(std::function<void()> onClose) {
    engine::Log::Info("[gameplay] hud: skill tutorial (closed at once)");
    StartRoutine(CloseTutorialClip(std::move(onClose)));
}

// The callback is taken by value so that it lives in the routine's own frame; a reference would
// dangle once ShowSkillTutorial has returned. An empty callback is skipped.
engine::Routine HeadlessBattleUI::CloseTutorialClip(std::function<void()> onClose) {
    // The clip pauses the game; frames still pass.
    co_await engine::NextFrame();
    if (onClose) onClose();
}

void HeadlessBattleUI::ShowRewardsScreen() {
    engine::Log::Info("[gameplay] hud: no in-battle offers without the battle HUD");
}

void HeadlessBattleUI::OnGameOver() { StartRoutine(ResultPopup()); }

// With the default delays a win moves on after 1.5 + 1.5 = 3 seconds and a loss after 1.5 + 0.1 =
// 1.6, as there is no payout to look at.
engine::Routine HeadlessBattleUI::ResultPopup() {
    co_await engine::Wait(resultDelay);
    GamePlay* battle = GamePlay::Instance;
    if (!battle) co_return;
    float next = nextDelay;
    if (battle->isPlayerWin()) {
        const int coins = GamePlayManager::battleCoinsAmount;
        CoinManager::GetCoins(coins);
        // Records the amount just paid beside the balance change, so the two must stay equal.
        GamePlayManager::battleCoinsPaid = coins;
        _paid = true;
        engine::Log::Info("[gameplay] hud: result popup paid {} coins", coins);
    } else {
        // Declining the rank protection, the only choice without an advertisement, pays nothing.
        GamePlayManager::useRankProtection = false;
        engine::Log::Info("[gameplay] hud: result popup, no rank protection, no coins");
        next = 0.1f;
    }
    co_await engine::Wait(next);
    // Looked up again because the battle can end during the wait, which would leave the earlier
    // pointer dangling.
    battle = GamePlay::Instance;
    if (!battle) co_return;
    if (GamePlayManager::play_mode == GamePlayManager::PlayMode::FreePlay)
        battle->FreePlayEnd();
    else
        battle->ShowSummary();
}

void HeadlessBattleUI::ShowRankingScreen() {
    // The result is applied at once, before the screen's wait, so leaving the scene early does not
    // lose it.
    const RankManager::RankUpdate u = RankManager::ApplyBattleResult();
    engine::Log::Info("[gameplay] hud: ranking {} league {} -> {} league {}, {} points ({:+})", u.fromRank,
                      u.fromLeague, u.rank, u.league, u.points, u.gained);
    _ranking = &engine::GameObject::Create("RankingScreen", &transform());
    StartRoutine(RankingScreen());
}

engine::Routine HeadlessBattleUI::RankingScreen() {
    co_await engine::Wait(rankingSeconds);
    GamePlay* battle = GamePlay::Instance;
    if (!battle) co_return;
    // Read after the wait, so a change made while the screen is up still counts. After::Stay
    // matches neither branch: the routine ends and the ranking object remains.
    if (afterRanking == After::NextBattle)
        battle->NextBattle();
    else if (afterRanking == After::Lobby)
        battle->NextToLobby();
}

}  // namespace gameplay
