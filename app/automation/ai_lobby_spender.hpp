#pragma once
// What the spending AI player does in the lobby between battles, one move at a time, read off the
// screens it has in front of it: claims the login bonus when its calendar shows a dot, upgrades
// the cheaper stat while the coins last, draws skills (free, for coins, or for an ad) and puts its
// two strongest owned skills into the slots, gets the best head item it can have (free, for an ad,
// or bought) and wears it, and now and then replays a beaten league in free play before it goes to
// a ranked battle. Each visit of a lobby starts over; each screen's errand ends when the screen
// closes, whoever closed it (the tutorial guide closes the stats screen itself).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "app/automation/ai_move.hpp"
#include "engine/core/object.hpp"

namespace gameplay {
class GameLobby;
class LobbySkill;
}

namespace app {

class AiScreenPlayer;

class AiLobbySpender {
public:
    AiLobbySpender(const AiScreenPlayer& hands, std::uint64_t seed);

    // The next move in the lobby: none when the lobby is not up (the caller goes on with its own
    // choices); a move without a target while it waits for a screen.
    std::optional<AiMove> Next();

    static constexpr int kMostUpgrades = 30;   // stat upgrades in one visit
    static constexpr int kMostDraws = 3;       // skill draws in one visit
    static constexpr int kMostAdDraws = 1;     // of them, paid by watching an ad
    static constexpr int kMostShopMoves = 14;  // taps in the shop in one visit
    static constexpr double kFreePlayChance = 0.2;
    static constexpr double kStuckSeconds = 12;  // on one screen, no move for so long: leave it

private:
    enum class Screen { None, Stats, Skill, Shop, FreePlay, Other };

    Screen OpenScreen() const;
    void NewVisit();
    std::optional<AiMove> OnLobby();
    std::optional<AiMove> OnStats();
    std::optional<AiMove> OnSkill();
    std::optional<AiMove> Equip(gameplay::LobbySkill& screen);
    std::optional<AiMove> OnShop();
    std::optional<AiMove> OnFreePlay();
    std::optional<AiMove> Leave(const char* screenPath, const char* exitPath);
    // A tap on the element (none when it is null); `done` runs once it is made.
    AiMove TapOn(engine::GameObject* element, std::function<void()> done = {}) const;
    // Nothing done on this screen for a while: the errand is given up.
    bool Stuck() const;
    AiMove Wait() const { return {}; }
    // A drag on the scroll view under `viewport` that brings `element` towards its middle.
    AiMove Reveal(engine::GameObject& viewport, engine::GameObject& element) const;
    void Report(const std::string& what);  // the visit's result, as a trace record

    const AiScreenPlayer& _hands;
    std::mt19937_64 _whim;
    engine::Ref<gameplay::GameLobby> _visit;
    Screen _screen = Screen::None;  // the screen seen open at the last look
    double _screenSince = 0;
    std::set<Screen> _done;          // errands finished in this visit
    int _loginBonusTaps = 0;
    bool _freePlayDecided = false;
    bool _freePlay = false;
    bool _freePlayOpened = false;
    int _freePlayLeague = 0;         // the beaten league picked for free play
    int _upgrades = 0, _draws = 0, _adDraws = 0, _equips = 0, _shopMoves = 0;
    std::map<int, int> _shopPages;   // head item id -> the shop page it is on, as seen
    std::set<int> _shopSkipped;      // items that could not be got in this visit
    std::map<Screen, int> _tabTaps;
};

}  // namespace app
