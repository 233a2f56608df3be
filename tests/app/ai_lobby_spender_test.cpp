// The spending AI player's lobby visit, in the game itself: each of its taps is checked, at the
// moment it is made, against what the screens show (the stat bars' prices, the coins, the owned
// skills' power, the worn head item).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/automation/ai_screen_player.hpp"
#include "app/automation/tap_target.hpp"
#include "engine/io/prefs.hpp"
#include "engine/io/trace.hpp"
#include "game/lobby/ui_stat_upgrade_bar.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/equipment.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/skill_info.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/progress/stat_manager.hpp"
#include "tests/game/lobby/lobby_fixture.hpp"

namespace {

using gameplay::CoinManager;
using gameplay::UI_StatUpgradeBar;

constexpr const char* kBars = "LobbyUI/Screens/StatsScreen/Bars/";

UI_StatUpgradeBar* Bar(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(kBars + name);
    return go ? go->GetComponent<UI_StatUpgradeBar>() : nullptr;
}

// The power of the skill in each slot, and the two highest powers among the owned skills that
// can be played.
int PowerOf(int id) {
    const gameplay::SkillInfo* s = gameplay::SkillManager::GetSkillInfo(id);
    return s ? s->power() : -1;
}
std::vector<int> TopTwoPowers() {
    std::vector<int> powers;
    for (const gameplay::SkillInfo& s : gameplay::SkillManager::skillList())
        if (s.count > 0 && s.skill()) powers.push_back(s.power());
    std::sort(powers.rbegin(), powers.rend());
    powers.resize(std::min<std::size_t>(powers.size(), 2));
    return powers;
}

class AiLobbySpenderTest : public lobby_test::LobbyTest {
protected:
    void TearDown() override {
        if (_token) engine::Trace::onRecord().Remove(_token);
        LobbyTest::TearDown();
    }
    engine::Event<const nlohmann::json&>::Token _token = 0;
};

TEST_F(AiLobbySpenderTest, AVisitUpgradesTheCheaperStatEquipsTheStrongestSkillsAndAHeadItemThenPlays) {
    mediation->rewardedReady = false;  // nothing is paid by ads here: coins and free offers only
    engine::Prefs::SetInt(CoinManager::key_totalCoins, 4000);
    engine::Prefs::SetInt("lvAttack", 4);  // attack dearer than defense at first
    EnterLobby();
    // A collection with stronger skills than the default slots' (the first two of the collection).
    for (auto [id, count] : std::vector<std::pair<int, int>>{{1001, 1}, {1002, 1}, {1004, 6}, {1009, 9}, {1013, 3}})
        if (gameplay::SkillInfo* s = gameplay::SkillManager::GetSkillInfo(id)) s->count = count;
    ASSERT_LT(PowerOf(gameplay::PlayerInfo::skill_slot1()) + PowerOf(gameplay::PlayerInfo::skill_slot2()),
              TopTwoPowers().at(0) + TopTwoPowers().at(1));

    std::vector<std::string> taps;
    int upgrades = 0;
    bool statsLeft = false, skillsLeft = false, shopLeft = false, played = false;
    _token = engine::Trace::onRecord().Add([&](const nlohmann::json& r) {
        if (r.value("type", "") != "ai_tap") return;
        const std::string path = r.value("path", "");
        taps.push_back(path);
        UI_StatUpgradeBar* attack = Bar("AttackBar");
        UI_StatUpgradeBar* defense = Bar("DefenseBar");
        if (path.starts_with(kBars)) {
            ASSERT_TRUE(attack && defense);
            const bool onAttack = path.starts_with(std::string(kBars) + "AttackBar");
            const int cost = onAttack ? attack->cost() : defense->cost();
            EXPECT_LE(cost, (onAttack ? defense : attack)->cost()) << path << ": the cheaper stat";
            EXPECT_LE(cost, CoinManager::totalCoins()) << path << ": affordable";
            ++upgrades;
        } else if (path == "LobbyUI/Screens/StatsScreen/TopBar/BtnBack") {
            ASSERT_TRUE(attack && defense);
            EXPECT_GT(std::min(attack->cost(), defense->cost()), CoinManager::totalCoins()) << "left once nothing is affordable";
            statsLeft = true;
        } else if (path == "LobbyUI/Screens/SkillScreen/TopBar/BtnBack") {
            const std::vector<int> top = TopTwoPowers();
            std::vector<int> slots{PowerOf(gameplay::PlayerInfo::skill_slot1()), PowerOf(gameplay::PlayerInfo::skill_slot2())};
            std::sort(slots.rbegin(), slots.rend());
            EXPECT_EQ(slots, top) << "the two strongest owned skills in the slots when the screen is left";
            EXPECT_NE(gameplay::PlayerInfo::skill_slot1(), gameplay::PlayerInfo::skill_slot2());
            skillsLeft = true;
        } else if (path == "LobbyUI/Screens/Shop/TopBar/BtnClose") {
            const int head = gameplay::PlayerInfo::eqm_head_id();
            EXPECT_TRUE(gameplay::Equipment::HasEqm(head)) << "a head item worn";
            EXPECT_EQ(gameplay::Equipment::GetEquipmentState(head), gameplay::Equipment::State::Useable) << "and owned";
            shopLeft = true;
        } else if (path == gameplay::LobbyNames::kPathPlay) {
            played = true;
        }
    });

    app::AiScreenPlayer ai(app::AiScreenPlayer::Policy::Spend, [](engine::GameObject& target) {
        std::string why;
        return app::LocateTap(target, why);
    }, 7);
    ASSERT_TRUE(RunUntil([&] {
        ai.Tick();
        return played;
    }, 120)) << ::testing::PrintToString(taps);
    EXPECT_TRUE(statsLeft && skillsLeft && shopLeft) << ::testing::PrintToString(taps);
    // From 4000 coins at attack 4 / defense 1: defense three times (225, 450, 675), then attack
    // (900) and defense (900) alike; 850 coins left short of 1125.
    EXPECT_EQ(upgrades, 5);
    EXPECT_EQ(gameplay::StatManager::lvAttack, 5);
    EXPECT_EQ(gameplay::StatManager::lvDefense, 5);
    // The skill boxes were tapped through the grid, a slot chosen first where needed.
    EXPECT_TRUE(std::any_of(taps.begin(), taps.end(), [](auto& t) { return t.find("SkillScreen/Grid/Viewport/Content/skill_") != std::string::npos; }));
    EXPECT_TRUE(std::any_of(taps.begin(), taps.end(), [](auto& t) { return t.find("Shop/InfoPanel/EqmInfo/Actions/BtnEquip") != std::string::npos; }));
}

}  // namespace
