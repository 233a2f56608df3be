#pragma once
// After a ranked battle: the result, the coins and points won, the league, and the player's
// neighbourhood of the league's 100-place table, with the player's bar sliding from its old
// place to its new one (and on into the next league after passing first place). The new
// standing is saved before any animation. "Play" goes to the next battle, "Lobby" to the lobby.
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/color.hpp"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class UIImage;
}  // namespace engine

namespace gameplay {

class LeaguePanelAnimation;

namespace utils {

class UI_RankingListBar;

class UI_RankingScreen : public engine::Component {
public:
    std::string pf_uiLeagueRewards = "UI/UI_LeagueRewardPopup";
    engine::Ref<engine::GameObject> _imgTitle;
    engine::Ref<engine::GameObject> _leaguePanel;
    engine::Ref<engine::Text> _txtGetCoins;
    engine::Ref<engine::Text> _txtGetPoints;
    std::string _list = "UI/UI_RankingList";          // the column template, copied per list
    engine::Ref<engine::RectTransform> _listParent;    // where list copies go (the masked viewport)
    std::string _rankListBar = "UI/UI_RankingListBar";  // the row template
    engine::Ref<UI_RankingListBar> _youBar;
    engine::Ref<engine::Button> _btnPlay;
    engine::Ref<engine::Button> _btnLobby;
    engine::Color _colorRed{0.94f, 0.30f, 0.32f, 1};
    engine::Color _colorGreen{0.24f, 0.80f, 0.45f, 1};
    engine::Color _colorBlue{0.26f, 0.40f, 0.70f, 1};
    engine::Ref<engine::UIImage> _imgLeagueIcon;
    engine::Ref<engine::UIImage> _imgLeagueIconWhite;
    engine::Ref<engine::Text> _txtLeagueName;
    int _maxLeague = 10;
    int _curPoints = 0, _gotPoints = 0, _newPoints = 0;
    int _curRank = 100, _newRank = 100;
    int _curLeague = 1, _newLeague = 1;
    bool _showRewardsPopup = false;
    engine::Color _youBarColor{0.24f, 0.80f, 0.45f, 1};
    float _barHeight = 115;
    engine::Ref<engine::GameObject> _currentList;
    engine::Ref<UI_RankingListBar> _youNewRankPlace;
    std::function<void()> onRankListMoveCompleted;

    bool test_test = false;
    int test_league = 1, test_rank = 50, test_rankPoints = 100, test_getPoints = 20;

    static int GetNewRank(int league, int rank, int gotPoints);
    bool CheckLeagueChanged();
    void SetTextGetPoints(int amount);
    void SetLeague(int league);
    void CreateList(int curRank, int curPoints, int newPoints);
    void CreateRankChangeList(int curRank, int newRank, int curPoints, int newPoints);
    engine::Routine ShowListMotion(engine::Ref<UI_RankingListBar> bar, int curPoints, int newPoints);
    engine::Routine ShowRankChangeMotion(int curRank, int newRank, int curPoints, int newPoints);
    engine::Routine LeagueChanged(int curLeague, int newLeague, int newRank, int newPoints);
    void OnLeagueChanged();
    void ShowRewardPopup();
    void OnPressPlay();
    void OnPressLobby();

    void SetListBar(UI_RankingListBar& bar, int rank, int points);
    void SetListBarName(UI_RankingListBar& bar, const std::string& name);
    void SetListBarColor(UI_RankingListBar& bar, const engine::Color& color);
    void SetHiddenListBar(UI_RankingListBar& bar);
    void SetRandomAvatar(UI_RankingListBar& bar);

    // How many rank animations have finished (one, or two after a promotion), and the list's
    // offset now.
    int motionsCompleted() const { return _motionsCompleted; }
    float listOffset() const;

    static void Build(engine::GameObject& root);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::GameObject* NewListCopy();
    UI_RankingListBar* NewRow(engine::GameObject& list);
    void SetListOffset(float y);
    void ConnectButtons();
    void DisconnectButtons();
    LeaguePanelAnimation* leagueAnimation() const;
    int _motionsCompleted = 0;
    bool _playerWon = false;
};

}  // namespace utils
}  // namespace gameplay
