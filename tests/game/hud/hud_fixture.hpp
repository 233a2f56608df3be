#pragma once
// A returning player on a phone that is online, as the flow tests set it up (scripted ads and
// analytics, in-memory prefs, the game's scenes), plus what a battle needs (physics, the pointer)
// and the battle scene filled with the real HUD. Helpers play an advertisement to the end or close
// it early, knock fighters out, and find the HUD's screens.
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/event_system.hpp"
#include "game/battle/battle_hooks.hpp"
#include "game/battle/game_play.hpp"
#include "game/battle/gameplay_scene.hpp"
#include "game/fighter/fighter_prefab.hpp"
#include "game/fighter/i_damage.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_event.hpp"
#include "game/fighter/player_state.hpp"
#include "game/hud/game_play_ui.hpp"
#include "game/hud/game_ui.hpp"
#include "game/hud/hud_prefabs.hpp"
#include "game/ports/battle_port.hpp"
#include "game/ports/skill_port.hpp"
#include "tests/game/flow/flow_fixture.hpp"

namespace hud_test {

class HudTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        flow_test::FlowTest::SetUp();
        AddPhysics();
        AddInput();
    }

    // The game's set-up with the battle scene filled by the real HUD.
    static gameplay::GameSetupOptions WithBattleHUD() {
        gameplay::GameSetupOptions options;
        options.gamePlayContent = [](engine::Scene& s) {
            gameplay::BattleSceneOptions o;
            o.sounds = SharedSounds();
            o.hud = gameplay::BuildBattleHUD;
            gameplay::BuildGamePlayScene(s, o);
        };
        return options;
    }
    // The game with the real battle HUD, opened in the lobby.
    void LaunchIntoLobby() {
        if (!engine::Prefs::HasKey("playCount")) engine::Prefs::SetInt("playCount", 3);
        gameplay::GameSetupOptions options = WithBattleHUD();
        options.firstScene = gameplay::GameManager::GameState::Lobby;
        Launch(options);
        ASSERT_TRUE(RunUntilScene("Lobby"));
        ASSERT_TRUE(RunUntil([] { return orvane::adz::Adz::ready(); }, 10));
    }
    // A ranked battle from the lobby, up to the moment the fighters are released. No god-mode
    // offer unless `offer`: the set-up's own god mode is used up by a count of 0 only.
    void PlayRanked() {
        gameplay::GameManager::Instance->GoToRankedMode();
        ASSERT_TRUE(RunUntilScene("GamePlay"));
        ASSERT_TRUE(RunUntil([] { return battle() && battle()->isPlay(); }, 15));
    }

    static gameplay::GamePlay* battle() { return gameplay::GamePlay::Instance; }
    static gameplay::Player* fighter(int position) { return battle() ? battle()->GetPlayer(position) : nullptr; }
    template <class T>
    static T* Find() {
        return engine::GameObject::FindObjectOfType<T>();
    }

    // Throws a fighter out of the arena and waits until the battle has taken the life.
    void KnockOut(gameplay::Player& p) {
        const int before = p.state().lifes();
        p.rb()->SetPosition({30, 5, 0});
        ASSERT_TRUE(RunUntil([&] { return p.state().lifes() < before; }, 1));
    }
    // Knocks a fighter out of all its lives, waiting out each respawn.
    void KnockOutAll(engine::Ref<gameplay::Player> p) {
        while (p && p->state().lifes() > 0) {
            KnockOut(*p);
            if (p && p->state().lifes() > 0) {
                ASSERT_TRUE(RunUntil([&] { return !p || !p->IsOut; }, 3));
            }
        }
    }
    void WinBattle() {
        std::vector<engine::Ref<gameplay::Player>> rivals;
        for (int i = 1; i < battle()->playerCount(); ++i) rivals.emplace_back(fighter(i));
        for (auto& r : rivals) KnockOutAll(r);
        ASSERT_TRUE(RunUntil([] { return battle()->isGameOver(); }, 5));
    }

    // The rewarded ad the game asked for last: watched to the end (the reward comes) or closed early.
    std::string LastShownRewarded() const {
        for (auto it = mediation->calls.rbegin(); it != mediation->calls.rend(); ++it)
            if (it->rfind("ShowRewardedAd ", 0) == 0) return it->substr(15);
        return {};
    }
    void FinishRewarded(bool watchedToEnd, int framesAfter = 2) {
        const std::string unit = LastShownRewarded();
        ASSERT_FALSE(unit.empty()) << "no rewarded ad was shown";
        auto info = platform::ads::FakeMediation::Info(unit, "REWARDED");
        mediation->rewarded.displayed.Raise(unit, info);
        if (watchedToEnd) mediation->rewardReceived.Raise(unit, platform::ads::Reward{}, info);
        mediation->rewarded.hidden.Raise(unit, info);
        Frames(framesAfter);
    }
    int RewardedShown() const { return mediation->CountCalls("ShowRewardedAd"); }

    // Taps a UI object as a finger would (press and release on it).
    bool Tap(engine::GameObject* obj) {
        if (!obj) return false;
        const bool ok = engine::EventSystem::Click(*obj);
        Frames(1);
        return ok;
    }
    // A descendant by name, depth first (inactive ones too).
    static engine::GameObject* Child(engine::GameObject& root, std::string_view name) {
        for (engine::Transform* c : root.transform().children()) {
            if (c->gameObject().name() == name) return &c->gameObject();
            if (auto* found = Child(c->gameObject(), name)) return found;
        }
        return nullptr;
    }
};

}  // namespace hud_test
