/*
 * Receives the battle's interface requests and either handles them under its own transform or
 * passes them to the HUD controller in gamePlayUI. Status widgets, popups and the ranking screen
 * are created here; countdown, life panels, result labels and the retry screen are forwarded, and
 * those forwards do nothing when gamePlayUI is unset. Awake claims Instance, which the static
 * tutorial methods use to find a parent. They also work without an instance, on a canvas of their
 * own.
 */
#include "game/hud/game_ui.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/fighter/player.hpp"
#include "game/hud/game_play_ui.hpp"
#include "game/hud/hud_names.hpp"
#include "game/hud/in_game_rewards.hpp"
#include "game/hud/player_status_ui_controller.hpp"
#include "game/hud/tutorial_screen.hpp"
#include "game/widgets/setting_screen.hpp"

namespace gameplay {

void GameUI::Awake() {
    if (Instance && Instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    _rect = GetComponent<engine::RectTransform>();
}

void GameUI::OnDestroy() {
    // The test keeps a destroyed duplicate from clearing the Instance that belongs to the first
    // one.
    if (Instance == this) Instance = nullptr;
}

// Searches the scene only while the reference is empty, then keeps the result. May return null
// when no settings screen is found, so callers test it.
SettingScreen* GameUI::settings() {
    if (!settingScreen) settingScreen = engine::GameObject::FindObjectOfType<SettingScreen>(true);
    return settingScreen.get();
}

void GameUI::ShowSetting(bool show) {
    if (auto* s = settings()) s->gameObject().SetActive(show);
}

// Returns null when the prefab cannot be instantiated, so a caller that waits on the offer has to
// test the result.
engine::GameObject* GameUI::ShowGodModePopup() {
    engine::GameObject* offer = engine::Instantiate(pf_uiGodModePopup, &transform());
    if (!offer) engine::Log::Warning("[gameplay] hud: no god-mode offer \"{}\"", pf_uiGodModePopup);
    return offer;
}

void GameUI::CreateStatusDisplay(Player& player, const Color& color, const std::string& name, int avatarID) {
    auto& go = engine::GameObject::Create("PlayerStatus " + player.gameObject().name(), &transform());
    auto& status = go.AddComponent<PlayerStatusUIController>();
    // The player is set before the bar and the life panel are created, so the controller already
    // knows its fighter when it builds them.
    status.SetPlayer(&player);
    const engine::Color c(color);
    status.CreateHPBar(c, name, avatarID);
    status.CreateLifePanel(c);
    _status.emplace_back(&status);
}

void GameUI::ShowLifePanel(bool show) {
    if (gamePlayUI) gamePlayUI->ShowLifePanel(show);
}

void GameUI::StartCountdown() {
    if (gamePlayUI) gamePlayUI->StartCountdown();
}

void GameUI::ShowWin() {
    if (gamePlayUI) gamePlayUI->ShowWin();
    // Outside the gamePlayUI test on purpose: the background belongs to this object and appears
    // even without a HUD controller.
    ShowWinLoseBackground(true);
}

void GameUI::ShowLose() {
    if (gamePlayUI) gamePlayUI->ShowLose();
    ShowWinLoseBackground(false);
}

void GameUI::ShowWinLoseBackground(bool isWin) {
    engine::GameObject* bg = isWin ? _youWinBackground.get() : _youLoseBackground.get();
    if (bg) bg->SetActive(true);
}

void GameUI::ShowRetryScreen() {
    if (gamePlayUI) gamePlayUI->ShowRetryScreen();
}

void GameUI::ShowRewardsScreen() {
    // The rewards screen belongs to an InGameRewards object in the scene; without one the request
    // has no effect.
    if (auto* offer = engine::GameObject::FindObjectOfType<InGameRewards>()) offer->ShowRewardsScreen();
}

void GameUI::ShowRankingScreen() {
    // Each call instantiates another screen, and rankingScreen() then reports the newest.
    _ranking = engine::Instantiate(pf_rankingScreen, &transform());
    if (!_ranking) engine::Log::Error("[gameplay] hud: no ranking screen \"{}\"", pf_rankingScreen);
}

engine::GameObject* GameUI::ShowWaitForOpponents() { return engine::Instantiate(pf_waitForOpps, &transform()); }

// Shared by both tutorials. On success the panel keeps `onClose` for later; on failure the
// callback runs before this returns null, so the caller must be ready for it to run during the
// call.
TutorialScreen* GameUI::OpenTutorial(const char* path, std::function<void()> onClose) {
    engine::Transform* parent = Instance ? &Instance->transform() : nullptr;
    if (!parent) parent = &engine::ui::CreateCanvas("TutorialCanvas", 30).transform();
    engine::GameObject* go = engine::Instantiate(path, parent);
    auto* screen = go ? go->GetComponent<TutorialScreen>() : nullptr;
    if (!screen) {
        engine::Log::Warning("[gameplay] hud: no tutorial panel \"{}\"", path);
        // The prefab can load and still lack a TutorialScreen; such an object has nothing to
        // report its closing, so it is removed.
        if (go) engine::Destroy(go);
        // The caller paused for the panel; it must not stay paused because the panel is missing.
        if (onClose) onClose();
        return nullptr;
    }
    screen->m_OnClose = std::move(onClose);
    return screen;
}

TutorialScreen* GameUI::ShowSkillTutorialScreen(std::function<void()> onClose) {
    return OpenTutorial(HudPaths::kSkillTutorial, std::move(onClose));
}

TutorialScreen* GameUI::ShowSkillEqmTutorial(std::function<void()> onClose) {
    return OpenTutorial(HudPaths::kSkillEqmTutorial, std::move(onClose));
}

// The interface method returns nothing, so the panel pointer is dropped here; callers that need it
// use the static method.
void GameUI::ShowSkillTutorial(std::function<void()> onClose) { ShowSkillTutorialScreen(std::move(onClose)); }

}  // namespace gameplay
