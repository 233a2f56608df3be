// The balance figures and the career policy: what the report counts, and what a career does with a
// battle's payout between two battles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/progress/coin_manager.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/progress/stat_manager.hpp"
#include "tools/report/report.hpp"
#include "tools/sim/career.hpp"

namespace {
using namespace sim;
namespace fs = std::filesystem;

// The row of a report table (tallies, weights) for an id, or an empty one.
template <class Row>
Row ById(const std::vector<Row>& rows, int id) {
    for (const Row& r : rows)
        if (r.id == id) return r;
    // An id without a row gives a value-initialised one, so an expected 0 also passes when the
    // report has no such row at all.
    return Row{};
}

// Builds a result with a single fighter, the player at index 0. An id of -1 stands for an empty
// slot or a bare head and gets an empty name; skill 7 is named s7 and head item 2 is named h2.
BattleResult Battle(Outcome o, float length, std::array<int, 3> skills, int head) {
    BattleResult r;
    r.outcome = o;
    r.length = length;
    // Simulated time is kept above the battle's length, as it is in the results of the game's own
    // battles.
    r.simulated = length + 4.5f;
    r.cpuSeconds = 0.01;
    FighterRecord p;
    for (std::size_t i = 0; i < 3; ++i) p.skills[i] = {skills[i], skills[i] < 0 ? "" : "s" + std::to_string(skills[i])};
    p.head = {head, head < 0 ? "" : "h" + std::to_string(head)};
    r.fighters.push_back(p);
    return r;
}

TEST(SimSummaryTest, CountsOutcomesCausesAndWinRatesTheWayTheReportSaysItDoes) {
    std::vector<BattleResult> rs;
    rs.push_back(Battle(Outcome::Win, 40, {7, 7, 8}, 2));  // a skill in two slots counts once
    rs.push_back(Battle(Outcome::Loss, 60, {-1, 8, 9}, -1));
    rs.push_back(Battle(Outcome::Capped, 300, {7, 8, 9}, 2));  // no winner: no win rate
    // The second number is the victim and the third the attacker, -1 when no fighter is credited;
    // the fifth is the skill's id, -1 when the cause is not a skill.
    rs[0].knockOuts = {{1, 1, 0, KnockOutCause::Dash, -1, ""},
                       {2, 2, 0, KnockOutCause::Skill, 8, ""},
                       {3, 3, -1, KnockOutCause::Hazard, -1, ""}};
    rs[1].knockOuts = {{5, 0, -1, KnockOutCause::SelfDestruct, -1, "move after \"go around\"; hit 1.5 s before"},
                       {6, 0, 2, KnockOutCause::Dash, -1, ""},
                       {7, 0, -1, KnockOutCause::SelfDestruct, -1, "move after \"go around\"; not hit since the respawn"}};
    rs[2].seed = 4242;
    rs[2].index = 2;

    report::Summary s = report::Summarize(rs);
    EXPECT_EQ(s.battles, 3);
    EXPECT_EQ(s.count(Outcome::Win), 1);
    EXPECT_EQ(s.count(Outcome::Capped), 1);
    // One win in two decided battles; the capped one is left out of the divisor.
    EXPECT_DOUBLE_EQ(s.winRate(), 0.5);
    // Knock-outs are totalled over all the battles: two dashes, one skill, one hazard and two
    // self-destructs.
    EXPECT_EQ(s.knockOuts, (std::array<int, 4>{2, 1, 1, 2}));
    // The median of 40 and 60. Counting the capped battle's 300 as well would make it 60.
    EXPECT_DOUBLE_EQ(s.length.median, 50);
    ASSERT_EQ(s.unfinished.size(), 1u);
    EXPECT_EQ(s.unfinished[0].seed, 4242u);

    auto find = [](const auto& rows, int id) { return ById(rows, id); };
    // The capped battle also had skill 7, but only the win counts here.
    EXPECT_EQ(find(s.bySkill, 7).battles, 1);
    EXPECT_EQ(find(s.bySkill, 7).wins, 1);
    EXPECT_EQ(find(s.bySkill, 8).battles, 2);
    EXPECT_EQ(find(s.bySkill, 8).wins, 1);
    EXPECT_EQ(find(s.bySkill, 9).battles, 1);
    EXPECT_EQ(find(s.bySkill, -1).battles, 0);  // an empty slot is no skill
    EXPECT_EQ(find(s.byHead, -1).name, "none");
    EXPECT_DOUBLE_EQ(find(s.byHead, 2).rate(), 1.0);

    ASSERT_EQ(s.selfDestructs.size(), 1u);
    // The detail text is split at the semicolon: the part before it names the move and groups the
    // rows, the part after it decides between afterHit and unhit. Both self-destructs share one
    // move, so there is one row with one of each.
    EXPECT_EQ(s.selfDestructs[0].move, "move after \"go around\"");
    EXPECT_EQ(s.selfDestructs[0].afterHit, 1);
    EXPECT_EQ(s.selfDestructs[0].unhit, 1);
}

TEST(SimSummaryTest, WeighsEverySkillAndHeadItemPerHolderOverAllBattles) {
    std::vector<BattleResult> rs;
    rs.push_back(Battle(Outcome::Win, 40, {7, 7, 8}, 2));
    rs.push_back(Battle(Outcome::Capped, 300, {-1, 8, 9}, 2));  // capped battles count too
    FighterRecord opponent;
    opponent.id = 1;
    opponent.skills[0] = {9, "s9"};
    opponent.damageDealt = 30;
    opponent.skillDamage = {20, 0, 0};
    opponent.skillKnockOuts = {1, 0, 0};
    rs[0].fighters.push_back(opponent);
    // Taken only after the opponent was added, because push_back may move the fighters and leave
    // an earlier reference dangling.
    FighterRecord& p = rs[0].fighters[0];
    p.damageDealt = 100;
    p.skillDamage = {10, 5, 40};  // skill 7 in two slots: one holder, both slots' work
    // Skill weights use these per-slot counts, not the knock-out list: skill 8 gets 2 from its
    // slot, though the list below names it once.
    p.skillKnockOuts = {1, 1, 2};
    p.skillAvoided = {0, 0, 12};
    rs[0].knockOuts = {{1, 1, 0, KnockOutCause::Skill, 8, ""}, {2, 1, 0, KnockOutCause::Dash, -1, ""},
                       {3, 0, 1, KnockOutCause::Skill, 9, ""}};
    rs[1].fighters[0].skillDamage = {0, 20, 6};

    report::Summary s = report::Summarize(rs);
    auto find = [](const auto& rows, int id) { return ById(rows, id); };
    EXPECT_EQ(find(s.skillWeights, 7).holders, 1);
    EXPECT_EQ(find(s.skillWeights, 7).knockOuts, 2);
    // Slots 0 and 1 both hold skill 7, so their damage is added, 10 + 5, and divided by one
    // holder.
    EXPECT_DOUBLE_EQ(find(s.skillWeights, 7).damagePerHolder(), 15);
    EXPECT_EQ(find(s.skillWeights, 8).holders, 2);
    EXPECT_DOUBLE_EQ(find(s.skillWeights, 8).knockOutsPerHolder(), 1);
    // The win gives 40 and the capped battle 20: 60 over two holders.
    EXPECT_DOUBLE_EQ(find(s.skillWeights, 8).damagePerHolder(), 30);
    EXPECT_DOUBLE_EQ(find(s.skillWeights, 8).avoidedPerHolder(), 6);
    EXPECT_EQ(find(s.skillWeights, 9).holders, 2);  // the opponent's slot 0 and the player's slot 2
    // The opponent's 20 and the player's 6 make 26 over two holders.
    EXPECT_DOUBLE_EQ(find(s.skillWeights, 9).damagePerHolder(), 13);
    EXPECT_EQ(find(s.headWeights, 2).holders, 2);
    EXPECT_EQ(find(s.headWeights, 2).knockOuts, 2);  // the knock-outs credited to the wearer
    // The wearer dealt 100 in the first battle and nothing in the second, which still counts as a
    // holder: 100 / 2.
    EXPECT_DOUBLE_EQ(find(s.headWeights, 2).damagePerHolder(), 50);
    // The opponent has no head item, so its one knock-out, of the player, goes to the row for -1.
    EXPECT_EQ(find(s.headWeights, -1).knockOuts, 1);

    report::RunInfo info;
    info.mode = "league";
    info.runner = "game";
    info.program = "sim";
    info.allLeagues = true;
    info.rank = 50;
    info.capSeconds = 300;
    report::Unfinished u;
    u.seed = 99;
    u.league = 7;
    u.fighters = 3;
    // Over all leagues each battle had its league's usual levels: the replay names the battle's
    // league and fighters and leaves the levels to the league.
    EXPECT_EQ(report::ReplayCommand(info, u), "sim --replay 99 --league 7 --fighters 3 --rank 50 --cap 300");
    const std::string md = report::Markdown(info, s, {}, {});
    // The row holds skill 8's holders, knock-outs in total and per holder, damage in total and per
    // holder, then avoided hits in the same two forms.
    EXPECT_NE(md.find("| s8 (8) | 2 | 2 | 1.000 | 60 | 30.0 | 12 | 6.0 |"), std::string::npos) << md;
}

TEST(SimSummaryTest, CareersTellAfterWhichBattleEachLeagueWasReached) {
    std::vector<BattleResult> rs;
    const int leagues[] = {1, 1, 2, 2, 4, 4};
    for (int b = 0; b < 6; ++b) {
        BattleResult r = Battle(Outcome::Win, 30, {-1, -1, -1}, -1);
        r.index = b;
        // Battles within a career are numbered from 1, while the result's index starts at 0.
        r.career = CareerStep{0, b + 1, leagues[b], 50, 100, 0, 1, 1};
        rs.push_back(r);
    }
    report::Summary s = report::Summarize(rs);
    ASSERT_EQ(s.careers.size(), 1u);
    EXPECT_EQ(s.careers[0].finalLeague, 4);
    // Indexed by league: league 2 first appears in the third battle.
    EXPECT_EQ(s.careers[0].reachedAfter[2], 3);
    EXPECT_EQ(s.careers[0].reachedAfter[3], 5);  // skipped on the way to 4: reached with it
    EXPECT_EQ(s.careers[0].reachedAfter[4], 5);
    // A league that was never reached stays at 0, which no battle number can be.
    EXPECT_EQ(s.careers[0].reachedAfter[5], 0);
}

TEST(SimCareerTest, PayoutThenEveryCoinGoesToTheCheaperStat) {
    using gameplay::CoinManager;
    using gameplay::RankManager;
    using gameplay::StatManager;
    // The managers are static, so the profile has to be made fresh before any balance is checked.
    Career::FreshProfile();
    EXPECT_EQ(CoinManager::totalCoins(), CoinManager::kStartCoins);

    BattleResult win;
    win.outcome = Outcome::Win;
    win.rankPoints = 20;
    win.coins = 1000;
    Career::ApplyPayout(win);
    // The win's 1000 coins come on top of the 500 a fresh profile starts with.
    EXPECT_EQ(CoinManager::totalCoins(), 1500);
    EXPECT_EQ(RankManager::youRankPoints, 120);
    EXPECT_LT(RankManager::youRank(), 100);  // a win moves the player up the table

    // 1500 coins: attack 225, defence 225, attack 450, defence 450; 150 are left.
    EXPECT_EQ(Career::BuyUpgrades(), 4);
    // Both stats start at level 1 and are bought twice, in turn, because each purchase makes the
    // other one the cheaper or equal choice.
    EXPECT_EQ(StatManager::lvAttack, 3);
    EXPECT_EQ(StatManager::lvDefense, 3);
    EXPECT_EQ(CoinManager::totalCoins(), 150);

    const int rank = RankManager::youRank();
    BattleResult stuck;
    stuck.outcome = Outcome::Capped;
    stuck.coins = 5000;
    // A capped battle pays nothing, even when its result carries coins: the 5000 must not reach
    // the balance, and the rank stays where the win left it.
    Career::ApplyPayout(stuck);
    EXPECT_EQ(CoinManager::totalCoins(), 150);
    EXPECT_EQ(RankManager::youRank(), rank);
}

TEST(SimReportTest, WritesTheFolderAndDrawsThePlotsWithGnuplot) {
    if (report::FindGnuplot().empty()) GTEST_SKIP() << "gnuplot is not installed";
    // A folder name a shell would choke on: gnuplot never sees it, it runs inside the folder.
    fs::path dir = fs::temp_directory_path() / "sb sim 'report\" $(test)";
    // Clears what an interrupted run may have left, since old files would satisfy the existence
    // checks below.
    fs::remove_all(dir);
    std::vector<BattleResult> rs;
    for (int i = 0; i < 6; ++i) {
        // Battles 0 and 3 are losses and the rest wins, with lengths from 20 to 70. Two skills
        // alternate, as do head item 3 and a bare head, so each plot has more than one group to
        // draw.
        BattleResult r = Battle(i % 3 ? Outcome::Win : Outcome::Loss, 20.0f + 10 * i, {1001 + i % 2, -1, -1}, i % 2 ? 3 : -1);
        // Quotes in a name test the escaping in the plot data, as the folder's name tests the
        // path.
        r.fighters[0].skills[0].name = "Name \"with\" quotes";
        r.knockOuts = {{3, 1, 0, KnockOutCause::Dash, -1, ""}};
        r.index = i;
        // Integer division puts the first three battles in league 1 and the last three in league
        // 2.
        r.career = CareerStep{0, i + 1, 1 + i / 3, 90 - i, 100, 0, 1, 1};
        rs.push_back(r);
    }
    report::RunInfo info;
    info.mode = "career";
    info.runner = "synthetic";
    report::Summary s;
    std::string error;
    ASSERT_TRUE(report::WriteReport(dir, info, rs, s, error)) << error;
    for (const char* f : {"results.jsonl", "summary.json", "summary.md", "plots/battle_length.png", "plots/knock_outs.png",
                          "plots/win_rate_by_skill.png", "plots/win_rate_by_head_item.png", "plots/career.png"}) {
        EXPECT_TRUE(fs::exists(dir / f)) << f;
        if (std::string(f).ends_with(".png")) {
            // Existence alone would accept an empty image left by a failed drawing, so a minimum
            // size is asked for too.
            EXPECT_GT(fs::file_size(dir / f), 1000u) << f;
        }
    }
    std::ifstream md(dir / "summary.md");
    std::string text((std::istreambuf_iterator<char>(md)), {});
    // The summary itself is searched for reported problems, in addition to WriteReport's return
    // value.
    EXPECT_EQ(text.find("Problems while writing"), std::string::npos) << text;
    fs::remove_all(dir);
}

}  // namespace
