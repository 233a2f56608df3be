/*
 * Start turns the battle's points into a new place, decides on promotion, saves the result and
 * then only plays it back. An unchanged place gets a still table with the player as one of its
 * rows. A changed place gets a table that slides under the separate player's bar. On promotion the
 * first slide ends at the top of the old league, and its completion callback switches the league
 * and builds a second table. _currentList holds the one live table, and the routines watch their
 * references because a table can be replaced while they run.
 */
#include "game/hud/ui_ranking_screen.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/battle/game_play.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/league_panel_animation.hpp"
#include "game/hud/ui_ranking_list_bar.hpp"
#include "game/flow/utils.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/services/firebase_event_manager.hpp"

namespace gameplay::utils {

namespace {
constexpr engine::Vector3 kGrown{1.12f, 1.12f, 1};
// Callers pass the current value as the start, so each frame covers a share t of what is left. The
// motion eases out and lands on the target once t reaches 1.
engine::Vector3 Toward(const engine::Vector3& from, const engine::Vector3& to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

// Below the top league the result may be 0 or negative, which CheckLeagueChanged takes as a
// promotion. At the bottom it stops at 100.
int UI_RankingScreen::GetNewRank(int league, int rank, int gotPoints) {
    if (gotPoints == 0) return rank;
    int r = rank + RankManager::GetRankChanged(league, gotPoints);
    // Only the top league stops at first place; elsewhere passing it promotes.
    if (league >= RankManager::highestLeague && r <= 0) r = 1;
    if (r > 100) r = 100;
    return r;
}

bool UI_RankingScreen::CheckLeagueChanged() {
    _newLeague = _curLeague;
    if (_newRank > 1 || _newRank >= _curRank || _curLeague >= _maxLeague) return false;
    _newLeague = _curLeague + 1;
    // Passing first place by more enters the next league higher: 1 becomes 99 and -3 becomes 95,
    // but no better than 10. This overwrites _newRank, so a caller that needs the place in the old
    // league must copy it first.
    _newRank = std::max(_newRank + 98, 10);
    return true;
}

void UI_RankingScreen::Awake() { _maxLeague = RankManager::highestLeague; }

LeaguePanelAnimation* UI_RankingScreen::leagueAnimation() const {
    return _leaguePanel ? _leaguePanel->GetComponent<LeaguePanelAnimation>() : nullptr;
}

void UI_RankingScreen::Start() {
    if (test_test) {
        _curLeague = test_league;
        _curRank = test_rank;
        _curPoints = test_rankPoints;
        _gotPoints = test_getPoints;
    } else {
        _curLeague = RankManager::youLeague();
        _curRank = RankManager::youRank();
        _curPoints = RankManager::youRankPoints;
        _gotPoints = RankManager::youRankPoints - RankManager::youLastRankPoints;
    }
    _newRank = GetNewRank(_curLeague, _curRank, _gotPoints);
    if (_newRank <= 1) {
        // Asked here, while _newRank still refers to the old league; a promotion below replaces it
        // with a place of 10 or lower in the table.
        _showRewardsPopup = RankManager::CheckTopLeagueRewardAvailable(_curLeague);
        if (_showRewardsPopup) orvane::firebase::FirebaseEventManager::LeagueTopRank(_curLeague);
    }
    _newPoints = _curPoints;
    // The table never shows or saves less than 50 points.
    if (_newPoints < 50) _curPoints = _newPoints = 50;

    _playerWon = GamePlay::Instance && GamePlay::Instance->isPlayerWin();
    if (_youBar) {
        _youBar->SetName(PlayerInfo::playerName());
        _youBar->SetAvatar(PlayerInfo::avatarID());
    }
    _youBarColor = _playerWon ? _colorGreen : _colorRed;
    if (_imgTitle) {
        const auto& titles = _imgTitle->transform().children();
        if (titles.size() > 0) titles[0]->gameObject().SetActive(_playerWon);
        if (titles.size() > 1) titles[1]->gameObject().SetActive(!_playerWon);
    }

    // This battle's payout: the last coin change could be anything earlier (a previous battle's).
    if (_txtGetCoins) _txtGetCoins->SetText("+" + std::to_string(GamePlayManager::battleCoinsPaid));
    SetTextGetPoints(_gotPoints);
    SetLeague(_curLeague);

    if (_curRank == _newRank) {
        _newLeague = _curLeague;
        CreateList(_curRank, _curPoints, _newPoints);
    } else {
        // Kept before the check rewrites _newRank. From 3 to -2, the first table climbs to first
        // place and the second ends at 96 in the next league.
        const int placeInLeague = _newRank;
        if (CheckLeagueChanged()) {
            // Stops ten points short; LeagueChanged counts up the remaining ten in the new
            // league's table.
            CreateRankChangeList(_curRank, placeInLeague, _curPoints, _newPoints - 10);
            onRankListMoveCompleted = [this] { OnLeagueChanged(); };
        } else {
            CreateRankChangeList(_curRank, _newRank, _curPoints, _newPoints);
        }
    }

    if (!test_test) {
        // Saved before the motion has played out, so leaving the screen early doesn't lose the
        // result. It has to follow the promotion check, which settles the league and rank.
        RankManager::UpdateData(_newLeague, _newRank, _newPoints);
        RankManager::SaveData();
    }
    ConnectButtons();
}

void UI_RankingScreen::OnDestroy() { DisconnectButtons(); }

void UI_RankingScreen::ConnectButtons() {
    if (_btnPlay) _btnPlay->onClick.Add([this] { OnPressPlay(); });
    if (_btnLobby) _btnLobby->onClick.Add([this] { OnPressLobby(); });
}

void UI_RankingScreen::DisconnectButtons() {
    if (_btnPlay) _btnPlay->onClick.Clear();
    if (_btnLobby) _btnLobby->onClick.Clear();
}

void UI_RankingScreen::SetTextGetPoints(int amount) {
    if (!_txtGetPoints) return;
    if (amount > 0) {
        _txtGetPoints->SetText("+" + std::to_string(amount));
        _txtGetPoints->SetColor(_colorGreen);
    } else {
        _txtGetPoints->SetText(std::to_string(amount));
        _txtGetPoints->SetColor(_colorRed);
    }
}

void UI_RankingScreen::SetLeague(int league) {
    if (_leaguePanel) {
        const auto& parts = _leaguePanel->transform().children();
        // Parts not already assigned are found by position: child 0 is the icon, its own first
        // child the white version, and child 1 the name.
        if (!_imgLeagueIcon && !parts.empty()) _imgLeagueIcon = parts[0]->gameObject().GetComponent<engine::UIImage>();
        if (!_imgLeagueIconWhite && _imgLeagueIcon && !_imgLeagueIcon->transform().children().empty())
            _imgLeagueIconWhite = _imgLeagueIcon->transform().children()[0]->gameObject().GetComponent<engine::UIImage>();
        if (!_txtLeagueName && parts.size() > 1) _txtLeagueName = parts[1]->gameObject().GetComponent<engine::Text>();
    }
    if (_imgLeagueIcon) _imgLeagueIcon->SetSprite(HudArt::LeagueIcon(league));
    if (_imgLeagueIconWhite) _imgLeagueIconWhite->SetSprite(HudArt::LeagueIconWhite(league));
    if (_txtLeagueName) _txtLeagueName->SetText(RankManager::GetLeagueName(league) + " League");
}

// --- rows -----------------------------------------------------------------------------------------

void UI_RankingScreen::SetListBar(UI_RankingListBar& bar, int rank, int points) {
    bar.SetRank(rank);
    bar.SetRankPoint(points);
}
void UI_RankingScreen::SetListBarName(UI_RankingListBar& bar, const std::string& name) { bar.SetName(name); }
void UI_RankingScreen::SetListBarColor(UI_RankingListBar& bar, const engine::Color& color) { bar.SetBarColor(color); }
void UI_RankingScreen::SetHiddenListBar(UI_RankingListBar& bar) { bar.SetAlpha(0); }
void UI_RankingScreen::SetRandomAvatar(UI_RankingListBar& bar) {
    bar.SetAvatar(GamePlayManager::kFirstAvatarID + engine::Random::Range(0, GamePlayManager::kAvatarCount));
}

engine::GameObject* UI_RankingScreen::NewListCopy() {
    if (_currentList) engine::Destroy(_currentList.get());
    engine::Transform* parent = _listParent ? &_listParent->transform() : &transform();
    engine::GameObject* list = engine::Instantiate(_list, parent);
    if (!list) {
        engine::Log::Error("[gameplay] ranking: no list template \"{}\"", _list);
        return nullptr;
    }
    // Drawn under the player's bar, which is the viewport's later child.
    list->transform().SetSiblingIndex(0);
    _currentList = list;
    SetListOffset(0);
    return list;
}

UI_RankingListBar* UI_RankingScreen::NewRow(engine::GameObject& list) {
    engine::GameObject* row = engine::Instantiate(_rankListBar, &list.transform());
    auto* bar = row ? row->GetComponent<UI_RankingListBar>() : nullptr;
    // A template without the row component is destroyed again, so callers get a usable row or null
    // and skip that place.
    if (!bar && row) engine::Destroy(row);
    return bar;
}

float UI_RankingScreen::listOffset() const {
    auto* rt = _currentList ? _currentList->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->anchoredPosition().y : 0.0f;
}

void UI_RankingScreen::SetListOffset(float y) {
    if (auto* rt = _currentList ? _currentList->GetComponent<engine::RectTransform>() : nullptr)
        rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}

void UI_RankingScreen::CreateList(int curRank, int curPoints, int newPoints) {
    engine::GameObject* list = NewListCopy();
    if (_youBar) _youBar->gameObject().SetActive(false);
    if (!list) return;
    // Shows one row above the player and up to five below: place 50 gives 49 to 55, place 1 gives
    // 1 to 6, and 98 gives 96 to 100.
    const int first = curRank > 96 ? 96 : (curRank == 1 ? 1 : curRank - 1);
    const int last = std::min(curRank + 5, 100);
    // Each row a different handle: a table with the same name twice reads as made up.
    const std::vector<std::string> handles = Utils::GetRandomName(last - first + 1);
    engine::Ref<UI_RankingListBar> you;
    for (int r = first; r <= last; ++r) {
        UI_RankingListBar* bar = NewRow(*list);
        if (!bar) continue;
        if (r == curRank) {
            SetListBarName(*bar, PlayerInfo::playerName());
            SetListBarColor(*bar, _youBarColor);
            bar->SetAvatar(PlayerInfo::avatarID());
            SetListBar(*bar, r, curPoints);
            you = bar;
        } else {
            SetListBarName(*bar, handles[static_cast<std::size_t>(r - first)]);
            SetListBarColor(*bar, _colorBlue);
            SetRandomAvatar(*bar);
            // Five points per place outweigh the random part, so the order holds: with 200 points
            // at place 50, place 49 gets at least 206 and place 51 at most 199.
            SetListBar(*bar, r, newPoints + 5 * (curRank - r) + engine::Random::Range(1, 4));
        }
    }
    if (curPoints != newPoints && you) StartRoutine(ShowListMotion(you, curPoints, newPoints));
}

// Grows the row, counts its points, then shrinks it back, taking about 0.2, 0.33 and 0.13 seconds.
// Each loop tests the row because it may be destroyed between frames.
engine::Routine UI_RankingScreen::ShowListMotion(engine::Ref<UI_RankingListBar> bar, int curPoints, int newPoints) {
    float t = 0;
    while (bar && t < 1) {
        t += 5 * engine::Time::deltaTime();
        bar->transform().SetLocalScale(Toward(bar->transform().localScale(), kGrown, t));
        co_await engine::NextFrame();
    }
    t = 0;
    float shown = static_cast<float>(curPoints);
    while (bar && t < 1) {
        t += 3 * engine::Time::deltaTime();
        shown += (static_cast<float>(newPoints) - shown) * std::clamp(t, 0.0f, 1.0f);
        bar->SetRankPoint(static_cast<int>(shown));
        co_await engine::NextFrame();
    }
    if (bar) bar->SetRankPoint(newPoints);
    t = 0;
    while (bar && t < 1) {
        t += 8 * engine::Time::deltaTime();
        bar->transform().SetLocalScale(Toward(bar->transform().localScale(), engine::Vector3(1), t));
        co_await engine::NextFrame();
    }
}

// Builds rows from one above the better place to five below the worse one, so 12 to 8 gives rows 7
// to 17. The player's bar is not among them: it shows the old place until the motion starts.
void UI_RankingScreen::CreateRankChangeList(int curRank, int newRank, int curPoints, int newPoints) {
    engine::GameObject* list = NewListCopy();
    if (_youBar) {
        _youBar->gameObject().SetActive(true);
        SetListBarColor(*_youBar, _youBarColor);
        SetListBar(*_youBar, curRank, curPoints);
    }
    if (!list) return;
    const int last = std::min(std::max(curRank, newRank) + 5, 100);
    const int first = std::max(std::min(curRank, newRank) - 1, 0);
    const int target = std::clamp(newRank, 1, 100);
    // Handles are capped at kNameCount, so a longer table reuses them through the modulo below.
    const std::vector<std::string> handles = Utils::GetRandomName(std::min(last - first + 1, Utils::kNameCount));
    _youNewRankPlace = nullptr;
    for (int r = first; r <= last; ++r) {
        UI_RankingListBar* bar = NewRow(*list);
        if (!bar) continue;
        if (r == 0) {
            SetHiddenListBar(*bar);  // keeps first place one row down, under the player's bar
            continue;
        }
        if (r == target) {
            // The player's destination stays invisible even once the motion opens it, as the
            // player's own bar stands there.
            SetHiddenListBar(*bar);
            bar->gameObject().SetActive(false);
            _youNewRankPlace = bar;
            continue;
        }
        SetListBarName(*bar, handles[static_cast<std::size_t>(r - first) % handles.size()]);
        SetRandomAvatar(*bar);
        SetListBarColor(*bar, _colorBlue);
        // Every row holds its place in the table as it stands after the move, the player's old
        // place included (taken by the one it passed), so places and points read in order.
        SetListBar(*bar, r, newPoints + 5 * (target - r) + engine::Random::Range(1, 4));
    }
    StartRoutine(ShowRankChangeMotion(curRank, target, curPoints, newPoints));
}

engine::Routine UI_RankingScreen::ShowRankChangeMotion(int curRank, int newRank, int curPoints, int newPoints) {
    // Holds this routine's own table. If NewListCopy replaces it during the slide, the loop ends
    // and the routine leaves before moving the new table or reporting completion.
    engine::Ref<engine::GameObject> list = _currentList;
    const bool up = newRank < curRank;
    // The player's bar starts over its old place: the list's first row is one above the higher of
    // the two places, and the bar sits on the second row.
    const float start = up ? _barHeight * static_cast<float>(curRank - newRank) : 0.0f;
    // Climbing from 12 to 8 slides the list from four bar heights to 0; falling from 8 to 12
    // slides it from 0 to four.
    const float end = up ? 0.0f : _barHeight * static_cast<float>(newRank - curRank);
    SetListOffset(start);

    float t = 0;
    while (_youBar && t < 1) {
        t += 5 * engine::Time::deltaTime();
        _youBar->transform().SetLocalScale(Toward(_youBar->transform().localScale(), kGrown, t));
        co_await engine::NextFrame();
    }
    co_await engine::Wait(0.25f);

    // Longer moves ease more slowly: 4 places give a rate of 1.25 per second, 50 places 0.1.
    const float d = 5.0f / static_cast<float>(std::max(1, std::abs(newRank - curRank)));
    t = 0;
    float offset = start;
    float place = static_cast<float>(curRank);
    float points = static_cast<float>(curPoints);
    // Ends within one place of the target, and the lines after it set the exact values. A move of
    // a single place skips the slide altogether.
    while (list && std::abs(place - static_cast<float>(newRank)) > 1) {
        t += d * engine::Time::deltaTime();
        const float k = std::clamp(t, 0.0f, 1.0f);
        offset += (end - offset) * k;
        place += (static_cast<float>(newRank) - place) * k;
        points += (static_cast<float>(newPoints) - points) * k;
        if (place < 1) place = 1;
        SetListOffset(offset);
        if (_youBar) SetListBar(*_youBar, static_cast<int>(place), static_cast<int>(points));
        co_await engine::NextFrame();
    }
    if (!list) co_return;

    SetListOffset(end);
    if (_youBar) SetListBar(*_youBar, newRank, newPoints);
    if (engine::Ref<UI_RankingListBar> slot = _youNewRankPlace) {
        slot->gameObject().SetActive(true);
        slot->transform().SetLocalScale(engine::Vector3(0));
        t = 0;
        while (slot && t < 1) {
            t += 3 * engine::Time::deltaTime();
            slot->transform().SetLocalScale(Toward(slot->transform().localScale(), engine::Vector3(1), t));
            co_await engine::NextFrame();
        }
    }
    if (newRank == 1 && _youBar) {
        _youBar->ShowBarEffect();
        co_await engine::Wait(0.4f);
    }
    t = 0;
    while (_youBar && t < 1) {
        t += 8 * engine::Time::deltaTime();
        _youBar->transform().SetLocalScale(Toward(_youBar->transform().localScale(), engine::Vector3(1), t));
        co_await engine::NextFrame();
    }
    ++_motionsCompleted;
    // Called through a copy, because OnLeagueChanged clears the member while it runs and would
    // otherwise destroy the function being executed.
    if (auto done = onRankListMoveCompleted) done();
    if (_showRewardsPopup) {
        // On promotion this lands before the second table, which LeagueChanged builds after a full
        // second. The flag is cleared by then, so that table's motion doesn't open the popup
        // again.
        co_await engine::Wait(0.9f);
        ShowRewardPopup();
    }
}

void UI_RankingScreen::OnLeagueChanged() {
    // Cleared first, or the second table's completion would start the league change over again.
    onRankListMoveCompleted = nullptr;
    StartRoutine(LeagueChanged(_curLeague, _newLeague, _newRank, _newPoints));
}

engine::Routine UI_RankingScreen::LeagueChanged(int curLeague, int newLeague, int newRank, int newPoints) {
    const bool up = newLeague > curLeague;
    if (auto* anim = leagueAnimation()) anim->Play(up ? "Up" : "Down");
    co_await engine::Wait(0.5f);
    // The icon and name change half a second into the panel's animation, and the new table follows
    // another half second later.
    SetLeague(newLeague);
    co_await engine::Wait(0.5f);
    if (up)
        CreateRankChangeList(100, newRank, newPoints - 10, newPoints);
    else
        CreateRankChangeList(1, newRank, newPoints + 10, newPoints);
}

void UI_RankingScreen::ShowRewardPopup() {
    // Cleared even when the popup can't be built, since both buttons ignore presses while it is
    // set.
    _showRewardsPopup = false;
    if (!engine::Prefabs::Has(pf_uiLeagueRewards)) {
        // The reward stays unclaimed and is offered again the next time the top is reached.
        engine::Log::Warning("[gameplay] ranking: no league reward popup \"{}\"", pf_uiLeagueRewards);
        return;
    }
    engine::Instantiate(pf_uiLeagueRewards, &transform());
}

void UI_RankingScreen::OnPressPlay() {
    if (_showRewardsPopup) return;
    // Removed before leaving, so a second press on either button can't start another transition.
    DisconnectButtons();
    if (GamePlay::Instance) GamePlay::Instance->NextBattle();
}

void UI_RankingScreen::OnPressLobby() {
    if (_showRewardsPopup) return;
    DisconnectButtons();
    if (GamePlay::Instance) GamePlay::Instance->NextToLobby();
}

}  // namespace gameplay::utils
