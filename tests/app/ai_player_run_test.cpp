// The AI player in whole headless runs of the game: each policy answers the battle HUD, the result
// flow, the house ads and the lobby by taps, and a stepped run's trace repeats.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {
namespace fs = std::filesystem;

struct GameRun {
    std::vector<std::string> taps;       // the tapped buttons' object paths, in order
    std::vector<nlohmann::json> records;
    int exitCode = -1;

    bool Tapped(const std::string& end) const {
        for (auto& t : taps)
            if (t.size() >= end.size() && t.compare(t.size() - end.size(), end.size(), end) == 0) return true;
        return false;
    }
};

GameRun Play(const std::string& policy, int seconds, const std::string& tag) {
    const fs::path dir = fs::temp_directory_path() / ("sb-ai-run-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path trace = dir / "trace.jsonl";
    const std::string cmd = std::string("'") + SB_GAME_BINARY + "' --headless --fast --seed 5 --now '2026-12-24 09:00:00'" +
                            " --ai-player --ai-policy " + policy + " --quit-after " + std::to_string(seconds) +
                            " --data-dir '" + (dir / "data").string() + "' --trace '" + trace.string() + "' > '" +
                            (dir / "console.txt").string() + "' 2>&1";
    GameRun run;
    run.exitCode = std::system(cmd.c_str());
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        if (j.value("type", "") == "ai_tap") run.taps.push_back(j.value("path", ""));
        j.erase("rt");
        run.records.push_back(std::move(j));
    }
    fs::remove_all(dir);
    return run;
}

const std::vector<std::string> kAccepting = {"RetryPopup/BtnRetry", "ProtectPanel/BtnProtect", "RewardPanel/BtnGetReward",
                                             "Panel/BtnTake", "InGameRewards/Btn"};

TEST(AiPlayerRun, DeclineAnswersEveryResultByItsNoButtonAndPlaysOn) {
    const GameRun run = Play("decline", 400, "decline");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Tapped("RewardPanel/BtnNoThanks")) << "the plain reward claimed";
    EXPECT_TRUE(run.Tapped("Panel/BtnNo")) << "the god-mode offer declined";
    EXPECT_TRUE(run.Tapped("RetryPopup/BtnNoRetry")) << "no revive after the last life";
    EXPECT_TRUE(run.Tapped("ProtectPanel/BtnNoProtect")) << "the loss not protected";
    EXPECT_TRUE(run.Tapped("InGameRewards/Screen/Panel/BtnClose")) << "the boost choice shown by its guide closed";
    EXPECT_TRUE(run.Tapped("UI_RankingScreen/BtnPlay")) << "on from the ranking screen";
    EXPECT_TRUE(run.Tapped("ui_skill_clip/Panel/BtnClose")) << "the skill tutorial closed";
    for (auto& b : kAccepting) EXPECT_FALSE(run.Tapped(b)) << b;
    for (auto& r : run.records)
        if (r.value("type", "") == "ad" && r.value("format", "") == "REWARDED") {
            EXPECT_NE(r.value("step", ""), "displayed") << "no rewarded ad watched: " << r.dump();
        }
}

TEST(AiPlayerRun, AcceptWatchesEveryRewardedAdToItsEndAndTakesWhatIsOffered) {
    const GameRun run = Play("accept", 400, "accept");
    ASSERT_EQ(run.exitCode, 0);
    for (const char* b : {"Panel/BtnTake", "RewardPanel/BtnGetReward", "house_ad/close"})
        EXPECT_TRUE(run.Tapped(b)) << b;
    // The in-battle gift comes only in some battles (never in the tutorial): once it is opened, a
    // boost is taken from it.
    if (run.Tapped("InGameRewards/Btn")) {
        std::set<std::string> boosts;
        for (auto& t : run.taps)
            if (t.find("InGameRewards/Screen/Panel/") != std::string::npos) boosts.insert(t);
        EXPECT_GE(boosts.size(), 1u) << "a boost taken from the opened gift";
    }
    // Every rewarded ad is closed only once its countdown allows it; one shown as the run ends may
    // still be on screen.
    int shown = 0, watched = 0, early = 0;
    bool onScreen = false;
    for (auto& r : run.records) {
        if (r.value("type", "") != "ad" || r.value("format", "") != "REWARDED") continue;
        const std::string step = r.value("step", "");
        if (step == "displayed") ++shown, onScreen = true;
        if (step == "watched") ++watched, onScreen = false;
        if (step == "closed_early") ++early, onScreen = false;
    }
    EXPECT_GT(shown, 0);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(watched + (onScreen ? 1 : 0), shown);
    // The AI's fighter (id 0) reaches for its skills.
    int skills = 0;
    for (auto& r : run.records)
        if (r.value("type", "") == "hub" && r.value("event", "") == "UseSkill" && r.value("fighter", -1) == 0) ++skills;
    EXPECT_GT(skills, 0);
}

// The guide's pointers a new player is led by, in the order they come.
const std::vector<std::string> kGuide = {"GameTutorialGuide/GoLobby", "GameTutorialGuide/GoStats", "GameTutorialGuide/CloseStats",
                                         "GameTutorialGuide/GoSkill"};

// Whether the taps hold `wanted` (parts of object paths) in this order, other taps between them.
bool InOrder(const std::vector<std::string>& taps, const std::vector<std::string>& wanted) {
    std::size_t next = 0;
    for (auto& t : taps)
        if (next < wanted.size() && t.find(wanted[next]) != std::string::npos) ++next;
    return next == wanted.size();
}

TEST(AiPlayerRun, EveryPolicyFollowsTheNewPlayersGuideThroughTheLobbyByTaps) {
    for (const char* policy : {"decline", "accept"}) {
        const GameRun run = Play(policy, 300, std::string("guide-") + policy);
        ASSERT_EQ(run.exitCode, 0) << policy;
        EXPECT_TRUE(InOrder(run.taps, {kGuide[0], kGuide[1], "StatsScreen/Bars/AttackBar/Panel/BtnUpgrade", kGuide[2], kGuide[3],
                                       "SkillScreen/tutorial/Panel/BtnFreeDraw", "SkillScreen/SkillGachaResultScreen",
                                       "SkillScreen/SkillUpSummary", "SkillScreen/TopBar/BtnBack", "LobbyUI/BtnPlay"}))
            << policy << ": the guide's pointers, the free upgrade, the free draw and its screens, then on to play";
    }
}

// A fresh install with the spending policy: the guide first, then between battles the lobby's
// screens, each answered by taps; the visits' records show what the taps bought. Two runs from the
// same seed repeat record for record.
TEST(AiPlayerRun, SpendUpgradesDrawsAndEquipsInTheLobbyAndRepeatsRecordForRecord) {
    const GameRun a = Play("spend", 600, "spend-a");
    const GameRun b = Play("spend", 600, "spend-b");
    ASSERT_EQ(a.exitCode, 0);
    for (const char* t : {"RewardPanel/BtnGetReward", "house_ad/close", "UI_RankingScreen/BtnLobby", "DailyRewardPopup/Panel/Card/BtnGetRewards"})
        EXPECT_TRUE(a.Tapped(t)) << t;
    EXPECT_TRUE(InOrder(a.taps, kGuide)) << "the guide followed";
    // Paid upgrades come after the free one of the guide.
    EXPECT_TRUE(InOrder(a.taps, {kGuide[3], "LobbyUI/Tabs/BtnStats", "StatsScreen/Bars/"})) << "a stat upgraded on a visit of its own";
    EXPECT_TRUE(a.Tapped("SkillScreen/Draw/BtnSpinFree") || a.Tapped("SkillScreen/Draw/BtnSpin") || a.Tapped("SkillScreen/Draw/BtnSpinAd"))
        << "a draw besides the tutorial's";
    EXPECT_TRUE(InOrder(a.taps, {"SkillScreen/Slots/Slot", "SkillScreen/Grid/Viewport/Content/skill_"})) << "a skill put into a slot";
    EXPECT_TRUE(InOrder(a.taps, {"LobbyUI/Tabs/BtnShop", "Shop/Panel/EqmSelection/Pages/", "Shop/InfoPanel/EqmInfo/Actions/BtnEquip"}))
        << "a head item picked and worn";

    std::vector<nlohmann::json> visits;
    for (auto& r : a.records)
        if (r.value("type", "") == "ai_visit") visits.push_back(r);
    ASSERT_GE(visits.size(), 3u) << "a lobby visit between battles";
    const nlohmann::json& last = visits.back();
    EXPECT_GT(last.value("attack_lv", 0) + last.value("defense_lv", 0), 3) << "stats bought beyond the guide's free one";
    EXPECT_GT(last.value("head", 0), 0) << "a head item worn";
    // The default slots hold the first two skills of the collection; a stronger draw replaced one.
    EXPECT_FALSE(last.value("skill1", 0) == 1001 && last.value("skill2", 0) == 1002) << last.dump();
    int upgrades = 0;
    for (auto& v : visits) upgrades += v.value("upgrades", 0);
    EXPECT_GT(upgrades, 0);

    ASSERT_EQ(a.records.size(), b.records.size());
    for (std::size_t i = 0; i < a.records.size(); ++i) ASSERT_EQ(a.records[i], b.records[i]) << "record " << i;
}

}  // namespace
