#pragma once
// A fresh game (the test support's fixture: in-memory profile, the project's assets, every static
// at process start) with physics, a silent audio device and a fixed seed for each test, and the
// "GamePlay" scene as the game builds it, with a scripted battle interface in place of the HUD.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/audio/null/null_audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/prefs.hpp"
#include "engine/io/resources.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/render_settings.hpp"
#include "game/battle/battle_hooks.hpp"
#include "game/battle/game_play.hpp"
#include "game/battle/gameplay_scene.hpp"
#include "game/battle/i_battle_ui.hpp"
#include "game/fighter/fighter_prefab.hpp"
#include "game/fighter/i_damage.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_event.hpp"
#include "game/fighter/player_state.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/ports/battle_port.hpp"
#include "game/ports/skill_port.hpp"
#include "game/progress/progress.hpp"
#include "game/stage/game_stage.hpp"
#include "tests/support/game_test.hpp"

namespace battle_test {

// The battle interface, scripted by the test: it records what the battle asked for and answers
// the screens that end in a choice as the test says.
class FakeBattleUI : public engine::Component, public gameplay::IBattleUI {
public:
    enum class Retry { Wait, Decline, WithGod };

    std::vector<std::string> calls;
    bool offerGodMode = false;
    engine::Ref<engine::GameObject> offer;
    Retry retry = Retry::Wait;
    int retryScreens = 0;
    int rewardScreens = 0;
    std::function<void()> tutorialClose;
    struct Status {
        engine::Ref<gameplay::Player> player;
        gameplay::Color color;
        std::string name;
        int avatar;
    };
    std::vector<Status> status;

    void ShowSetting(bool show) override { calls.push_back(show ? "ShowSetting(true)" : "ShowSetting(false)"); }
    engine::GameObject* ShowGodModePopup() override {
        calls.push_back("ShowGodModePopup");
        if (!offerGodMode) return nullptr;
        offer = &engine::GameObject::Create("GodModePopup");
        return offer.get();
    }
    void CreateStatusDisplay(gameplay::Player& p, const gameplay::Color& c, const std::string& name, int avatar) override {
        status.push_back({&p, c, name, avatar});
    }
    void ShowLifePanel(bool show) override { calls.push_back(show ? "ShowLifePanel(true)" : "ShowLifePanel(false)"); }
    void StartCountdown() override { calls.push_back("StartCountdown"); }
    void ShowWin() override { calls.push_back("ShowWin"); }
    void ShowLose() override { calls.push_back("ShowLose"); }
    void ShowRetryScreen() override {
        ++retryScreens;
        auto* battle = gameplay::GamePlay::Instance;
        if (retry == Retry::WithGod) battle->RetryBattle(true);
        if (retry == Retry::Decline) battle->OnGameOver();
    }
    void ShowSkillTutorial(std::function<void()> onClose) override {
        calls.push_back("ShowSkillTutorial");
        tutorialClose = std::move(onClose);
    }
    void ShowRewardsScreen() override { ++rewardScreens; }
    void ShowRankingScreen() override { calls.push_back("ShowRankingScreen"); }

    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

class BattleTest : public test_support::GameTest {
protected:
    BattleTest() : GameTest({.dataPrefix = "battle", .seed = 20240611}) {}
    void SetUp() override {
        test_support::GameTest::SetUp();
        AddPhysics();
        UseNullAudio(true);
    }

    // A battle of `fighters` with the set-up switches a test usually wants: no AI, and no god mode
    // (the scripted interface answers the offer with none unless a test says otherwise).
    static void Battle(int fighters, bool tutorial = false, bool countdown = false) {
        using M = gameplay::GamePlayManager;
        M::totalPlayers = fighters;
        M::isTutorial = tutorial;
        M::hasCountdown = countdown;
        M::hasAI = false;
        M::godmodeCount = 0;
    }

    // Loads the battle scene and runs frames until the fighters exist.
    void Load() {
        engine::SceneManager::Register("GamePlay", 2, [this](engine::Scene& s) {
            gameplay::BattleSceneOptions o;
            o.hud = [this](engine::Scene&) {
                ui = &engine::GameObject::Create("FakeUI").AddComponent<FakeBattleUI>();
                if (configureUI) configureUI(*ui);
            };
            gameplay::BuildGamePlayScene(s, o);
        });
        engine::SceneManager::LoadScene("GamePlay");
        Frames(2);
    }
    // Loads and runs until the fighters are released.
    void LoadAndPlay() {
        Load();
        ASSERT_TRUE(RunUntil([] { return battle() && battle()->isPlay(); }, 10));
    }

    static gameplay::GamePlay* battle() { return gameplay::GamePlay::Instance; }
    static gameplay::Player* fighter(int position) { return battle() ? battle()->GetPlayer(position) : nullptr; }

    // Throws a fighter out of the arena; the battle sees it at the end of the next frame.
    void KnockOut(gameplay::Player& p, engine::Vector3 at = {30, 5, 0}) { p.rb()->SetPosition(at); }
    // Knocks a fighter out and waits out its respawn, `times` times.
    void KnockOutTimes(gameplay::Player& p, int times) {
        for (int i = 0; i < times; ++i) {
            KnockOut(p);
            Frames(1);
            if (p.state().lifes() > 0) {
                ASSERT_TRUE(RunUntil([&p] { return !p.IsOut; }, 3));
            }
        }
    }

    FakeBattleUI* ui = nullptr;
    std::function<void(FakeBattleUI&)> configureUI;
};

}  // namespace battle_test
