/*
 * Runs the in-battle offer as a cycle of routines. Enabling the component calls Show, which hides
 * all parts and waits for the battle and a first touch; then ButtonRoutine brings up the gift
 * button. A tap opens the choice with the game paused, the ad's callback grants the reward, and
 * Close lets time run again and restarts the button's wait. The time scale and _showGuide are
 * shared by these steps, and _showGuide stays set until the first Close.
 */
#include "game/hud/in_game_rewards.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/io/prefs.hpp"
#include "game/battle/game_play.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_state.hpp"
#include "game/services/adz.hpp"
#include "game/services/firebase_event_manager.hpp"
#include "game/skill/skill.hpp"

namespace gameplay {

using orvane::adz::Adz;
using orvane::firebase::FirebaseEventManager;

namespace {
void SetShown(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
bool Shown(const engine::Ref<engine::GameObject>& obj) { return obj && obj->activeSelf(); }
// Shows one step and hides the other, looking at the first two children only.
void GuideStep(const engine::Ref<engine::GameObject>& guide, int step) {
    if (!guide) return;
    const auto& children = guide->transform().children();
    for (std::size_t i = 0; i < children.size() && i < 2; ++i)
        children[i]->gameObject().SetActive(static_cast<int>(i) == step);
}
}  // namespace

void InGameRewards::Show() {
    StopAllRoutines();
    _showGuide = engine::Prefs::GetInt(key_guide, 1) == 1;
    // Everything starts hidden, the tutorial's offer included: it stays so, switched off.
    SetShown(icon, false);
    SetShown(btn, false);
    SetShown(screen, false);
    SetShown(guide, false);
    if (GamePlay::isTutorial()) {
        SetEnabled(false);
        return;
    }
    StartRoutine(WaitForBattle());
}

// The game-over handler holds this, so it must be taken off the static event before the component
// goes away. A token of 0 means nothing is subscribed.
void InGameRewards::OnDisable() {
    StopAllRoutines();
    if (_gameOver) GamePlay::event_GameOver.Remove(_gameOver);
    _gameOver = 0;
}

engine::Routine InGameRewards::WaitForBattle() {
    // The wait also ends when there is no battle at all, hence the null check after it.
    co_await engine::WaitUntil([] { return !GamePlay::Instance || GamePlay::Instance->isPlay(); });
    GamePlay* battle = GamePlay::Instance;
    if (!battle) co_return;
    _player = battle->YouPlayer();
    if (!_gameOver)
        _gameOver = GamePlay::event_GameOver.Add([this] {
            // For good: nothing is offered once the battle is decided.
            gameObject().SetActive(false);
        });
    co_await engine::WaitUntil([] { return engine::Input::GetPointer(); });
    SetShown(icon, true);
    StartButtonRoutine();
}

// Stops a cycle still under way, so two of them can't both be switching the button.
void InGameRewards::StartButtonRoutine() {
    if (_button.IsRunning()) StopRoutine(_button);
    _button = StartRoutine(ButtonRoutine());
}

engine::Routine InGameRewards::ButtonRoutine() {
    if (!Adz::Instance) {
        gameObject().SetActive(false);
        co_return;
    }
    SetShown(btn, false);
    while (_player && _player->state().isGod) co_await engine::Wait(1);
    // The delay counts from the end of god mode. With 30 s of it left to run, the button comes
    // back after about 35 s at the earliest.
    co_await engine::Wait(rewardDelay);
    while (!Adz::IsRewaredAdAvailable()) co_await engine::Wait(1);
    SetShown(btn, true);
    if (_showGuide) {
        SetShown(guide, true);
        GuideStep(guide, 0);
        engine::Time::SetTimeScale(0);
    } else {
        ShowButtonHilight(_player && _player->state().lifes() == 1);
    }
}

void InGameRewards::ShowRewardsScreen() {
    if (_showGuide) GuideStep(guide, 1);
    // Checked again because the ad may have gone since the button appeared; without one the button
    // stays where it is.
    if (Adz::ready() && Adz::IsRewaredAdAvailable()) {
        SetShown(screen, true);
        SetShown(btn, false);
        engine::Time::SetTimeScale(0);
    }
}

void InGameRewards::WatchAndGetReward(int re) {
    // The ad can end after this object is destroyed, so the callback holds a Ref it can test
    // instead of a bare this.
    engine::Ref<InGameRewards> self(this);
    Adz::ShowRewaredAd([self, re](bool rewarded) {
        if (!rewarded || !self) return;  // the screen stays open: choose again or close
        switch (re) {
            case 0: self->GetGodMode(); break;
            case 1: self->GetHeal(); break;
            case 2: self->GetBombs(); break;
            default: self->Close(); break;
        }
    });
}

void InGameRewards::GetGodMode() {
    if (_player) _player->GodMode(kGodModeSeconds);
    // Must come before Close, which clears _showGuide: the guided first use is deliberately left
    // out of the statistics.
    if (!_showGuide) FirebaseEventManager::UseIngameRewards(0);
    Close();
}

void InGameRewards::GetHeal() {
    if (_player) {
        _player->HealAll();
        if (!eff_heal.empty() && engine::Prefabs::Has(eff_heal))
            engine::Instantiate(eff_heal, _player->transform().position() + engine::Vector3(0, 0, -1), engine::kIdentity);
    }
    if (!_showGuide) FirebaseEventManager::UseIngameRewards(1);
    Close();
}

void InGameRewards::GetBombs() {
    // Close stops only the button's routine, so the rain goes on after the screen has shut.
    StartRoutine(BombRain());
    if (!_showGuide) FirebaseEventManager::UseIngameRewards(2);
    Close();
}

engine::Routine InGameRewards::BombRain() {
    _lastRain.clear();
    for (int i = 0; i < kBombs; ++i) {
        if (i > 0) co_await engine::Wait(kBombInterval);
        // With seven bombs, i - 3 runs from -3 to 3 and x from -4.5 to 4.5. Another kBombs needs
        // another middle than 3 to keep the row centred.
        const engine::Vector3 at(static_cast<float>(i - 3) * kBombSpacing, engine::Random::Range(4.0f, 7.0f), 0);
        // Falling straight down: the bomb flies along its facing.
        engine::GameObject* bomb = engine::Instantiate(pf_bomb, at, engine::LookRotation(engine::Vector3(0, -1, 0), engine::Vector3(0, 0, 1)));
        if (!bomb) continue;
        // The owner is set before the bomb is switched on, so it is never active without one from
        // here.
        if (auto* skill = bomb->GetComponent<Skill>()) skill->SetOwner(_player.get());
        bomb->SetActive(true);
        _lastRain.push_back({engine::Time::time(), at});
    }
}

void InGameRewards::Close() {
    // A second call finds the screen hidden and changes nothing, so it can't restart the button's
    // wait.
    if (!Shown(screen)) return;
    engine::Time::SetTimeScale(1);
    SetShown(screen, false);
    StartButtonRoutine();
    if (_showGuide) {
        // Closing ends the guide for good, even when no reward was taken.
        _showGuide = false;
        SetShown(guide, false);
        engine::Prefs::SetInt(key_guide, 0);
    }
    ShowButtonHilight(_player && _player->state().lifes() == 1);
}

void InGameRewards::ShowButtonHilight(bool b) { SetShown(_btnHilight, b); }

}  // namespace gameplay
