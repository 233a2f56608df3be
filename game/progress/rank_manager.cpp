/*
 * Turns the points won or lost in a ranked battle into a new rank, and keeps the standing in
 * static members that are mirrored in the preferences store. YouGotRankPoints has to run first: it
 * records the points before and after the battle. ApplyBattleResult takes the difference, gets a
 * rank change from GetRankChanged, resolves promotion in NextStanding, then commits through
 * UpdateData and SaveData. Reward claims are not held in memory but read from the store each time.
 */
#include "game/progress/rank_manager.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/prefs.hpp"
#include "game/progress/saved_value.hpp"

namespace gameplay {

void RankManager::SetYouLeague(int league) {
    if (league <= 0) league = 1;
    if (league > highestLeague) league = highestLeague;
    _league = league;
}

void RankManager::LoadData() {
    _rank = ReadIntInRange("you_rank", 100, 1, 100, 100);
    // Points can dip below the floor of 50 only between a battle and its ranking screen, and
    // nothing ever stores a negative value.
    youRankPoints = ReadIntInRange("you_rank_points", 100, 0, 1'000'000'000, 50);
    SetYouLeague(ReadIntClamped("you_league", 1, 1, highestLeague));
    youTopLeague = ReadIntClamped("you_top_league", 0, 0, highestLeague);
    // This value is not saved, so after a load its difference to youRankPoints means nothing until
    // YouGotRankPoints sets it.
    youLastRankPoints = 0;
    engine::Log::Info("game ranking load r{} p{} l{}", _rank, youRankPoints, _league);
}

void RankManager::SaveData() {
    engine::Prefs::SetInt("you_rank", _rank);
    engine::Prefs::SetInt("you_rank_points", youRankPoints);
    engine::Prefs::SetInt("you_league", _league);
    engine::Prefs::SetInt("you_top_league", youTopLeague);
    engine::Log::Info("game ranking save r{} p{} l{}", _rank, youRankPoints, _league);
}

void RankManager::YouGotRankPoints(int amount) {
    youLastRankPoints = youRankPoints;
    youRankPoints = SaturatingAdd(youRankPoints, amount);
}

// A negative result moves the player up, since rank 1 is the top. League 2 with 30 points gives c
// / 2 + 7, so 8 or 9 places up; league 6 with -40 points gives 3 + 5, so 8 places down. A gain
// moves at least 3 places and a loss at least 1.
int RankManager::GetRankChanged(int L, int p) {
    int result;
    if (p > 0) {
        int x;
        if (L <= 4) {
            int c = engine::Random::Range(3, 5);
            x = c / std::max(L, 1) + p / 4;
        } else if (L <= 7) {
            int c = engine::Random::Range(0, 4);
            x = c + p / 50;
        } else {
            x = p / 60;
        }
        result = -std::max(x, 3);
    } else {
        result = std::max(L / 2 + std::abs(p / 8), 1);
    }
    if (_fastRank) result = p > 0 ? -35 : 50;
    return result;
}

void RankManager::UpdateData(int league, int rank, int points) {
    engine::Log::Info("update data {} from {} top {}", league, _league, youTopLeague);
    _rank = rank;
    SetYouLeague(league);
    youLastRankPoints = youRankPoints;
    youRankPoints = points;
    // The clamped league, so a league past the top can never be recorded as beaten.
    if (youTopLeague < _league) youTopLeague = (rank == 1 && _league == highestLeague) ? _league : _league - 1;
}

RankManager::Standing RankManager::NextStanding(int league, int rank, int rankChange) {
    Standing s;
    s.league = league;
    s.rank = rank + rankChange;
    if (league == highestLeague && s.rank < 1) s.rank = 1;
    if (s.rank > 100) s.rank = 100;
    s.rankInLeague = s.rank;
    // The s.rank < rank test demands a real climb, so a player already at rank 1 whose rank does
    // not change is not promoted.
    if (s.rank <= 1 && s.rank < rank && league < highestLeague) {
        s.league = league + 1;
        // Places gained past the top carry over: rank 1 becomes 99 in the next league and -4
        // becomes 94. The floor of -88 means nobody enters a league above rank 10.
        s.rank = std::max(s.rank, -88) + 98;
        s.promoted = true;
    }
    return s;
}

RankManager::RankUpdate RankManager::ApplyBattleResult() {
    RankUpdate u;
    u.fromLeague = _league;
    u.fromRank = _rank;
    u.gained = youRankPoints - youLastRankPoints;
    // GetRankChanged treats 0 as a loss and would cost at least one place, so an unchanged score
    // skips it.
    int change = u.gained != 0 ? GetRankChanged(_league, u.gained) : 0;
    Standing s = NextStanding(_league, _rank, change);
    if (s.rankInLeague <= 1) {
        u.reachedTop = true;
        // Here _league is still the league that was topped; UpdateData below may move it on to the
        // next one.
        u.topRewardAvailable = CheckTopLeagueRewardAvailable(_league);
    }
    int points = youRankPoints <= 49 ? 50 : youRankPoints;
    u.league = s.league;
    u.rank = s.rank;
    u.points = points;
    u.promoted = s.promoted;
    UpdateData(s.league, s.rank, points);
    SaveData();
    return u;
}

int RankManager::claimedTopLeagueReward() {
    return ReadIntClamped(key_claimedTopLeagueReward, 0, 0, highestLeague);
}

bool RankManager::CheckTopLeagueRewardAvailable(int league) {
    if (league < 1 || league > highestLeague) {
        engine::Log::Warning("leage out of range");
        return false;
    }
    return claimedTopLeagueReward() < league;
}

int RankManager::ClaimTopLeagueReward(int league) {
    if (!CheckTopLeagueRewardAvailable(league)) return 0;
    // Storing this league also settles those below it, because the check compares claimed <
    // league. The amount is only returned, not credited here.
    engine::Prefs::SetInt(key_claimedTopLeagueReward, league);
    return TopLeagueRewards(league);
}

int RankManager::TopLeagueRewards(int league) { return league == 10 ? 100000 : 5000 * league; }

const std::string& RankManager::GetLeagueName(int atLeague) {
    return leagueNames[static_cast<std::size_t>(std::clamp(atLeague, 1, highestLeague) - 1)];
}

std::string RankManager::GetLeagueIconPath(int league) {
    return fmt::format("League Icons/rank{:02d}", league);
}

std::shared_ptr<const engine::Image> RankManager::GetLeagueIcon(int league) {
    return engine::Resources::LoadImage(GetLeagueIconPath(league));
}

std::string RankManager::AddOrdinal(int num) {
    if (num <= 0) return std::to_string(num);
    const char* suffix = "th";
    int h = num % 100;
    if (h != 11 && h != 12 && h != 13) {
        switch (num % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    return std::to_string(num) + suffix;
}

void RankManager::ResetAll() {
    SetYouLeague(1);
    _rank = 100;
    youRankPoints = 100;
    youTopLeague = 0;
    SaveData();
    engine::Prefs::SetInt(key_claimedTopLeagueReward, 0);
}

void RankManager::ResetState() {
    _rank = 100;
    youRankPoints = 100;
    youLastRankPoints = 0;
    _league = 1;
    youTopLeague = 0;
    _fastRank = false;
}

}  // namespace gameplay
