/*
 * Makes the lobby fighter react to stat upgrades while the stats screen is open. Enabling the
 * screen subscribes to the stat-up event and disabling it unsubscribes, so the fighter does not
 * react to upgrades made while the screen is closed. Each event looks up the fighter, plays an
 * attack or shield animation and replays one shared light effect, which a routine hides after
 * kEffectSeconds. The effect exists from Start on; until then an upgrade gets the animation alone.
 */
#include "game/lobby/lobby_stats.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_character.hpp"
#include "game/fighter/player_dummy.hpp"
#include "game/hud/ui_motion.hpp"
#include "game/lobby/game_lobby.hpp"
#include "game/lobby/lobby_names.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/stat_manager.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

namespace {
constexpr const char* kShieldState = "OnShield";

// A burst of gold light around the fighter, in the world so it stays on the fighter.
void BuildStatUpEffect(engine::GameObject& root) {
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    // Passed as a function, so the matrix can follow the current main camera instead of one stored
    // at build time. Without a main camera it falls back to the identity matrix.
    canvas.SetWorldCamera([] {
        engine::Camera* cam = engine::Camera::main();
        return cam ? cam->projectionMatrix() * cam->worldToCameraMatrix() : engine::Matrix4(1);
    });
    root.AddComponent<engine::RectTransform>().SetSizeDelta({4, 4});
    auto& glow =
        UIStyle::Image("Glow", root.transform(), UIStyle::kGold.WithAlpha(0.75f), UIStyle::Glow(), {3.2f, 3.2f});
    glow.raycastTarget = false;
    // Units here are the world's, not screen pixels. The effect's root is put at the fighter's
    // position, and 0.9 lifts the light from there.
    glow.rectTransform().SetAnchoredPosition({0, 0.9f});
    auto& ring =
        UIStyle::Image("Ring", root.transform(), UIStyle::kText.WithAlpha(0.55f), UIStyle::Ring(), {1.7f, 1.7f});
    ring.raycastTarget = false;
    ring.rectTransform().SetAnchoredPosition({0, 0.9f});
    auto& pop = root.AddComponent<UIPopIn>();
    pop.from = 0.2f;
    pop.duration = 0.35f;
}
}  // namespace

void LobbyStats::Start() {
    // An effect assigned beforehand is kept; otherwise one is built here. Either way it starts
    // hidden, and OnStatUp shows it.
    if (!eff_StatUp) eff_StatUp = &engine::Build("StatUpEffect", BuildStatUpEffect);
    eff_StatUp->SetActive(false);
}

// Runs at every opening of the screen, so the tutorial comes back until it has been passed. The
// dummy's training flag is set here and is not cleared by OnDisable.
void LobbyStats::OnEnable() {
    if (!StatManager::tutorialPassed())
        if (engine::Transform* tut = transform().Find(kTutorial)) tut->gameObject().SetActive(true);
    // The handler captures this, so the token has to be given back in OnDisable before the
    // component goes away.
    _statUpToken = StatManager::event_StatUp.Add([this](const std::string& stat) { OnStatUp(stat); });
    // The training dummy turns hits and dashes into stat points once the player knows where they show.
    if (auto* dummy = engine::GameObject::FindObjectOfType<PlayerDummy>()) dummy->isTraining = true;
}

void LobbyStats::OnDisable() {
    StatManager::event_StatUp.Remove(_statUpToken);
    _statUpToken = 0;
}

void LobbyStats::OnDestroy() {
    // The effect built in Start is not placed under the screen, so it has to be destroyed
    // separately.
    if (eff_StatUp) engine::Destroy(eff_StatUp.get());
}

void LobbyStats::OnPressBack() { gameObject().SetActive(false); }

// Keeps the fighter once found. The lobby's own reference is tried first, then a search by object
// name; the result is null when neither gives one, and callers must check for it.
Player* LobbyStats::player() {
    if (!_player) {
        if (GameLobby::Instance) _player = GameLobby::Instance->player();
        if (!_player)
            if (auto* go = engine::GameObject::Find(LobbyNames::kFighter)) _player = go->GetComponent<Player>();
    }
    return _player.get();
}

void LobbyStats::OnStatUp(const std::string& stat) {
    Player* p = player();
    if (!p) {
        engine::Log::Warning("[stats] no lobby fighter to show the upgrade on");
        return;
    }
    if (PlayerCharacter* look = p->playerCharacter.get()) {
        // Any stat other than "Attack" gets the shield, so a new stat would show the shield too
        // until it has its own branch.
        if (stat == "Attack")
            look->PlayAttack();
        else if (engine::Animator* anim = look->animator())
            anim->Play(kShieldState);
    }
    if (!eff_StatUp) return;
    // Switching off and on again re-enables the effect's components, so an upgrade during a
    // running burst starts a fresh one.
    eff_StatUp->SetActive(false);
    // A little toward the camera, so the fighter does not hide it.
    eff_StatUp->transform().SetPosition(p->transform().position() + engine::Vector3(0, 0, -1));
    eff_StatUp->SetActive(true);
    // Without this stop, the timer of an earlier upgrade would cut the new burst short: with a
    // second upgrade one second after the first, the old timer would hide the effect 0.2 s later.
    if (_effectRoutine.IsRunning()) StopRoutine(_effectRoutine);
    _effectRoutine = StartRoutine(HideEffectLater());
}

engine::Routine LobbyStats::HideEffectLater() {
    // Real time, so a slowed or paused game clock does not hold the effect on screen. The
    // reference is tested again after the wait because the effect may be gone by then.
    co_await engine::WaitRealtime(kEffectSeconds);
    if (eff_StatUp) eff_StatUp->SetActive(false);
}

}  // namespace gameplay
