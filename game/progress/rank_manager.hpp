#pragma once
// The player's ranked standing: league (1..10), rank inside it (100 at the bottom, 1 at the top),
// rank points, the highest league beaten and which top-league rewards were paid. Held in memory
// from LoadData at start-up and written back by SaveData after each ranking screen.
#include <array>
#include <memory>
#include <string>

#include "engine/io/resources.hpp"

namespace gameplay {

class RankManager {
public:
    enum class Leagues {
        Wooden = 1,
        Iron = 2,
        Silver = 3,
        Gold = 4,
        Platinum = 5,
        Diamond = 6,
        Master = 7,
        Grandmaster = 8,
        Legend = 9,
        Immortal = 10,
    };

    static int youRank() { return _rank; }
    static void SetYouRank(int rank) { _rank = rank; }
    static inline int youRankPoints = 100;
    static inline int youLastRankPoints = 0;
    static int youLeague() { return _league; }
    static void SetYouLeague(int league);  // clamped into 1..highestLeague
    static int league() { return _league; }
    static inline int youTopLeague = 0;
    static constexpr int highestLeague = 10;
    static inline const std::array<std::string, 10> leagueNames = {
        "Wooden", "Iron", "Silver", "Gold", "Platinum", "Diamond", "Master", "Grandmaster", "Legend", "Immortal"};
    static inline bool _fastRank = false;
    static constexpr const char* key_claimedTopLeagueReward = "claimed_top_league_rewards";

    static void LoadData();
    static void SaveData();
    static void YouGotRankPoints(int amount);
    static int GetRankChanged(int youLeague, int getPoints);
    static void UpdateData(int league, int rank, int points);

    // What the ranking screen applies after a ranked battle: the new rank, the points floor,
    // promotion, UpdateData and SaveData. `topRewardAvailable` tells whether the player reached
    // rank 1 with an unclaimed top-league reward.
    struct RankUpdate {
        int fromLeague = 1;
        int fromRank = 100;
        int league = 1;
        int rank = 100;
        int points = 100;
        int gained = 0;
        bool reachedTop = false;
        bool topRewardAvailable = false;
        bool promoted = false;
    };
    static RankUpdate ApplyBattleResult();

    // Where a rank change leaves the player: clamped to 1..100 (rank 1 holds in the top league),
    // and promoted when the rank went past the top of any other league.
    struct Standing {
        int league = 1;
        int rank = 100;
        int rankInLeague = 100;  // the new rank before a promotion moved it into the next league
        bool promoted = false;
    };
    static Standing NextStanding(int league, int rank, int rankChange);

    static bool CheckTopLeagueRewardAvailable(int league);
    static int ClaimTopLeagueReward(int league);
    static int TopLeagueRewards(int league);
    static int claimedTopLeagueReward();

    static const std::string& GetLeagueName(int atLeague);
    static const std::string& GetLeagueName() { return GetLeagueName(_league); }
    static std::string GetLeagueIconPath(int league);  // "League Icons/rank01" ...
    static std::shared_ptr<const engine::Image> GetLeagueIcon(int league);
    static std::shared_ptr<const engine::Image> GetLeagueIcon() { return GetLeagueIcon(_league); }
    static std::string GetYouRank() { return AddOrdinal(_rank); }
    static std::string AddOrdinal(int num);

    static void ResetAll();
    static void ResetState();  // memory back to process start (tests)

private:
    static inline int _rank = 100;
    static inline int _league = 1;
};

}  // namespace gameplay
