#pragma once
// The whole game as the application sets it up (every module installed, the real lobby and the
// real battle HUD), headless and stepped, for a returning player who starts in the lobby. Taps
// go through the UI raycast the way a script's "click" does: the element is found by its object
// path, the pointer goes down on its centre one frame and up the next, and whatever is on top
// there gets the tap.
//
//   class StatsScreenTest : public lobby_test::LobbyTest {};
//   TEST_F(StatsScreenTest, ...) {
//       EnterLobby();
//       ASSERT_TRUE(Click(gameplay::LobbyNames::kPathStats));
//       ...
//   }
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/lobby/game_lobby.hpp"
#include "game/lobby/skill_gacha_result_screen.hpp"
#include "game/progress/daily_reward_manager.hpp"
#include "game/lobby/lobby_names.hpp"
#include "game/lobby/ui_league_icon.hpp"
#include "game/setup/game_modules.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace lobby_test {

class LobbyTest : public hud_test::HudTest {
protected:
    void SetUp() override {
        hud_test::HudTest::SetUp();
        gameplay::InstallGameModules();
    }

    // A returning player (unless the test stored a play count first) launched into the lobby,
    // stepped until the lobby has started and the ads are ready. `setup` may change the game's
    // set-up before launch (a module's screen registered, the first scene).
    void EnterLobby(const std::function<void(gameplay::GameSetupOptions&)>& setup = {}) {
        if (!engine::Prefs::HasKey("playCount")) engine::Prefs::SetInt("playCount", 3);
        // A flag the test stored itself stands.
        if (pastTutorial && !engine::Prefs::HasKey("stat_tutorialPassed")) gameplay::StatManager::SetTutorialPassed(true);
        if (pastTutorial && !engine::Prefs::HasKey("skill_tutorialPassed")) gameplay::SkillManager::SetTutorialPassed(true);
        // The daily coin popup opens over the lobby a second after it starts; tests of other
        // screens start with today's coins taken, unless the test stored a claim time itself.
        if (dailyClaimed && !engine::Prefs::HasKey(gameplay::DailyRewardManager::key_lastGetCoinReward))
            gameplay::DailyRewardManager::SaveNowDate(gameplay::DailyRewardManager::key_lastGetCoinReward);
        gameplay::GameSetupOptions options = gameplay::DefaultGameSetup(SharedSounds());
        options.firstScene = gameplay::GameManager::GameState::Lobby;
        if (setup) setup(options);
        Launch(options);
        ASSERT_TRUE(RunUntilScene("Lobby"));
        ASSERT_TRUE(RunUntil([] { return lobby() && lobby()->player() && lobby()->player()->isPlay; }, 5));
        ASSERT_TRUE(RunUntil([] { return orvane::adz::Adz::ready(); }, 10));
        Frames(2);
    }

    static gameplay::GameLobby* lobby() { return gameplay::GameLobby::Instance; }

    // Whether EnterLobby marks both tutorials passed (the lobby's daily popup and the free-play
    // return only happen past them).
    bool pastTutorial = true;
    // Whether EnterLobby marks today's daily coins as taken (so the popup stays away).
    bool dailyClaimed = true;

    // Where a tap on the element lands, in viewport units; empty (with the reason) when it is not
    // an active UI element or something else is on top of it there.
    static std::optional<engine::Vector2> TapPoint(std::string_view path, std::string& why) {
        engine::GameObject* target = engine::GameObject::Find(path);
        auto* rt = target ? target->GetComponent<engine::RectTransform>() : nullptr;
        if (!rt || !target->activeInHierarchy()) {
            why = "no active UI element at '" + std::string(path) + "'";
            return std::nullopt;
        }
        engine::UISystem::ForceLayout();
        engine::Vector3 corners[4];
        rt->GetWorldCorners(corners);
        const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        engine::GameObject* top = engine::EventSystem::RaycastTop(centre);
        if (!top || !top->transform().IsChildOf(&target->transform())) {
            why = "'" + std::string(path) + "' is " + (top ? "covered by '" + top->name() + "'" : "not taking touches");
            return std::nullopt;
        }
        return engine::Vector2(centre.x / static_cast<float>(engine::Screen::width()),
                               centre.y / static_cast<float>(engine::Screen::height()));
    }

    // A tap on the element at `path` (press one frame, release the next), then `framesAfter`
    // more frames.
    ::testing::AssertionResult Click(std::string_view path, int framesAfter = 1) {
        std::string why;
        const std::optional<engine::Vector2> at = TapPoint(path, why);
        if (!at) return ::testing::AssertionFailure() << why;
        engine::Input::FeedPointer(true, *at);
        Frames(1);
        engine::Input::FeedPointer(false, *at);
        Frames(1 + framesAfter);
        return ::testing::AssertionSuccess();
    }
    // The object path of `obj` from its scene root ("LobbyUI/Tabs/BtnShop").
    static std::string PathOf(const engine::GameObject& obj) {
        std::string path = obj.name();
        for (engine::Transform* t = obj.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
        return path;
    }
    // A tap on an object found some other way (a HUD screen's button), by its path all the same.
    ::testing::AssertionResult ClickObject(const engine::GameObject* obj, int framesAfter = 1) {
        if (!obj) return ::testing::AssertionFailure() << "no object to click";
        return Click(PathOf(*obj), framesAfter);
    }
    // Taps through a running draw: the result once every card is out, then the summary.
    void FinishSkillDraw() {
        ASSERT_TRUE(RunUntil(
            [] {
                auto* go = engine::GameObject::Find("LobbyUI/Screens/SkillScreen/SkillGachaResultScreen");
                auto* r = go ? go->GetComponent<gameplay::SkillGachaResultScreen>() : nullptr;
                return r && r->allRevealed();
            },
            8));
        TapAnywhere();
        ASSERT_TRUE(RunUntil([] { return Shown("LobbyUI/Screens/SkillScreen/SkillUpSummary"); }, 2));
        EXPECT_FALSE(Shown("LobbyUI/Screens/SkillScreen/SkillGachaResultScreen"));
        Frames(70);  // the summary ignores taps for its first second
        TapAnywhere();
        EXPECT_FALSE(Shown("LobbyUI/Screens/SkillScreen/SkillUpSummary"));
    }
    void TapAnywhere() {
        engine::Input::FeedPointer(true, {0.5f, 0.5f});
        Frames(1);
        engine::Input::FeedPointer(false, {0.5f, 0.5f});
        Frames(2);
    }
    // Whether the object at `path` exists and is shown.
    static bool Shown(std::string_view path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    int StartLoads(std::string_view scene) const {
        int n = 0;
        for (const auto& s : startLoads) n += s.scene == scene ? 1 : 0;
        return n;
    }
};

}  // namespace lobby_test
