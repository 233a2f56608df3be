/*
 * Creates a fighter's HP bar and life panel from templates and keeps them in step with the
 * fighter's state. The Create methods have to run before Start, which launches its two routines
 * only if at least one of the widgets exists. From then on Watch polls the player every frame and
 * compares the lives with _prevLife to decide which animation to play.
 */
#include "game/hud/player_status_ui_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/ui/sprite.hpp"
#include "game/battle/game_play.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_state.hpp"
#include "game/hud/game_play_ui.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/ui_player_hp_bar.hpp"
#include "game/hud/ui_player_life_panel.hpp"
#include "game/progress/character.hpp"

namespace gameplay {

namespace {
engine::Transform* Container(bool hpBars) {
    GamePlayUI* hud = GamePlayUI::Instance;
    if (!hud) return nullptr;
    engine::GameObject* c = hpBars ? hud->HPBarContainer.get() : hud->LifePanelContainer.get();
    return c ? &c->transform() : nullptr;
}
}  // namespace

void PlayerStatusUIController::CreateHPBar(const engine::Color& color, const std::string& name, int avatarID) {
    if (!_player) return;
    engine::GameObject* go = engine::Instantiate(pf_hpBar, Container(true));
    UI_PlayerHPBar* bar = go ? go->GetComponent<UI_PlayerHPBar>() : nullptr;
    if (!bar) {
        engine::Log::Warning("[gameplay] hud: the HP bar template \"{}\" makes no bar", pf_hpBar);
        // An instance without the expected component is destroyed, or it would stay in the HUD
        // with nothing to update it.
        if (go) engine::Destroy(go);
        return;
    }
    _hpBar = bar;
    bar->SetPlayer(_player.get(), name);
    bar->SetColor(color);
    bar->SetAvatar(avatarID);
    // The stick figure's own icon takes the fighter's colour; other characters keep theirs.
    std::shared_ptr<const Character> character = _player->character();
    if (character && character->name != "Stickman")
        bar->SetCharacterIcon(HudArt::Icon(character->iconSprite), engine::Color::white);
    else
        bar->SetCharacterIcon(HudArt::Icon(character ? character->iconSprite2 : "Characters/Icon/stickman_2"), color);
}

void PlayerStatusUIController::CreateLifePanel(const engine::Color& color) {
    if (!_player) return;
    // Taken at creation, so the starting lives don't count as a loss or a revival in Watch.
    _prevLife = _player->state().lifes();
    engine::GameObject* go = engine::Instantiate(PF_LifePanel, Container(false));
    UIPlayerLifePanel* panel = go ? go->GetComponent<UIPlayerLifePanel>() : nullptr;
    if (!panel) {
        engine::Log::Warning("[gameplay] hud: the life panel template \"{}\" makes no panel", PF_LifePanel);
        if (go) engine::Destroy(go);
        return;
    }
    _lifePanel = panel;
    panel->SetAvatarColor(color);
    panel->SetLifeColor(color);
}

void PlayerStatusUIController::Start() {
    if (!_hpBar && !_lifePanel) return;
    StartRoutine(WaitForBattle());
    StartRoutine(Watch());
}

engine::Routine PlayerStatusUIController::WaitForBattle() {
    if (_hpBar) _hpBar->_isShowOffScreenMark = false;
    co_await engine::WaitUntil([] { return !GamePlay::Instance || GamePlay::Instance->isPlay(); });
    // Tested again because the bar may have gone during the wait.
    if (_hpBar) _hpBar->_isShowOffScreenMark = true;
}

void PlayerStatusUIController::ShowHPBar(bool show) {
    // Watch calls this every frame, so the state is compared first and SetActive runs only on a
    // change.
    if (_hpBar && _hpBar->gameObject().activeSelf() != show) _hpBar->gameObject().SetActive(show);
}

engine::Routine PlayerStatusUIController::Watch() {
    co_await engine::EndOfFrame();
    co_await engine::NextFrame();
    for (;;) {
        if (!_player) {
            ShowHPBar(false);
            co_return;
        }
        // Fetched anew on each pass, after the null check; the reference must not be kept across a
        // wait, as the player may be gone by then.
        PlayerState& s = _player->state();
        // While a fighter with lives left is out, the panel is skipped too, so a lost life shows
        // once the fighter is back.
        if (_player->IsOut && s.lifes() > 0) {
            ShowHPBar(false);
            co_await engine::NextFrame();
            continue;
        }
        if (_hpBar) {
            ShowHPBar(true);
            _hpBar->UpdateBar();
        }
        if (_lifePanel) {
            // A drop from 3 to 1 between two passes plays the loss once.
            if (s.lifes() < _prevLife) {
                _lifePanel->LifeDecrease();
                _prevLife = s.lifes();
            } else if (s.lifes() > _prevLife) {
                _lifePanel->Revive();
                _prevLife = s.lifes();
            }
        }
        // Comes after the panel's update so that the last loss is still shown. When a revival ends
        // the wait, the next pass sees more lives than _prevLife and calls Revive; if the player
        // is gone, it hides the bar and ends.
        if (s.lifes() <= 0) {
            ShowHPBar(false);
            co_await engine::WaitUntil([this] { return !_player || _player->state().lifes() > 0; });
            ShowHPBar(true);
        }
        co_await engine::NextFrame();
    }
}

}  // namespace gameplay
