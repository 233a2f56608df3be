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
    int shown = 0, watched = 0;
    for (auto& r : run.records) {
        if (r.value("type", "") != "ad" || r.value("format", "") != "REWARDED") continue;
        if (r.value("step", "") == "displayed") ++shown;
        if (r.value("step", "") == "watched") ++watched;
    }
    EXPECT_GT(shown, 0);
    EXPECT_EQ(watched, shown) << "every rewarded ad closed only once its countdown allowed";
    // The AI's fighter (id 0) reaches for its skills.
    int skills = 0;
    for (auto& r : run.records)
        if (r.value("type", "") == "hub" && r.value("event", "") == "UseSkill" && r.value("fighter", -1) == 0) ++skills;
    EXPECT_GT(skills, 0);
}

// A fresh install is led by the lobby tutorial's pointers, which the AI player does not follow
// yet, so these runs go from battle to battle; what they show is that stepped runs repeat.
TEST(AiPlayerRun, SpendRunsRepeatRecordForRecord) {
    const GameRun a = Play("spend", 300, "spend-a");
    const GameRun b = Play("spend", 300, "spend-b");
    ASSERT_EQ(a.exitCode, 0);
    for (const char* t : {"RewardPanel/BtnGetReward", "house_ad/close", "UI_RankingScreen/BtnPlay"})
        EXPECT_TRUE(a.Tapped(t)) << t;
    ASSERT_EQ(a.records.size(), b.records.size());
    for (std::size_t i = 0; i < a.records.size(); ++i) ASSERT_EQ(a.records[i], b.records[i]) << "record " << i;
}

}  // namespace
