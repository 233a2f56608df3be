/*
 * Chooses the AI player's next single move in the lobby from whichever screen is open. Nothing
 * here runs a sequence through: Next is asked again look after look, and progress is kept in the
 * visit's counters, sets and maps, which NewVisit clears when the lobby object changes. Next
 * answers with a move that has a target, an empty move to wait, or nullopt to hand the choice back
 * to the caller. Counters advance in the done callbacks, so a move proposed but not made uses up
 * no limit. From the plain lobby the errands come first and a battle is started last.
 */
#include "app/automation/ai_lobby_spender.hpp"

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "app/automation/ai_screen_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/io/trace.hpp"
#include "game/lobby/game_lobby.hpp"
#include "game/lobby/lobby_names.hpp"
#include "game/lobby/lobby_shop.hpp"
#include "game/lobby/lobby_skill.hpp"
#include "game/lobby/lobby_stats.hpp"
#include "game/lobby/ui_notify_dot.hpp"
#include "game/lobby/ui_shop_eqm_box.hpp"
#include "game/lobby/ui_skill_box.hpp"
#include "game/lobby/ui_stat_upgrade_bar.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/equipment.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/progress/skill_info.hpp"
#include "game/progress/stat_manager.hpp"

namespace app {
namespace {

using gameplay::LobbyNames;

constexpr const char* kStats = "LobbyUI/Screens/StatsScreen";
constexpr const char* kSkill = "LobbyUI/Screens/SkillScreen";
constexpr const char* kShop = "LobbyUI/Screens/Shop";
constexpr const char* kFreePlay = "LobbyUI/Screens/FreePlayLeagueSelection";
// Relative to a screen's root; Leave joins the two with Under.
constexpr const char* kBack = "TopBar/BtnBack";
constexpr int kMostEquipMoves = 8;  // slot and box taps (and drags to find a box) in one visit

std::string Under(const char* root, std::string_view rest) { return std::string(root) + "/" + std::string(rest); }

// Unscaled, so slowing or pausing game time does not stretch the waits. It must stay the clock
// AiScreenPlayer stamps its moves with, because Stuck compares the two directly.
double Now() { return engine::Time::unscaledTime(); }

}  // namespace

// Holds a reference to the player, which must outlive this object. The same seed gives the same
// sequence of random choices, and the XOR keeps that sequence apart from a generator seeded with
// the plain value.
AiLobbySpender::AiLobbySpender(const AiScreenPlayer& hands, std::uint64_t seed) : _hands(hands), _whim(seed ^ 0x5eed1ab5ULL) {}

// The random generator is left running on purpose of variety between visits: reseeding it here
// would repeat the same free-play roll in each lobby. With _screen back at None, a screen already
// open at the first look counts as newly opened and marks no errand as done.
void AiLobbySpender::NewVisit() {
    _screen = Screen::None;
    _screenSince = Now();
    _done.clear();
    _loginBonusTaps = 0;
    _freePlayDecided = _freePlay = false;
    _freePlayOpened = false;
    _freePlayLeague = 0;
    _upgrades = _draws = _adDraws = _equips = _shopMoves = 0;
    _shopPages.clear();
    _shopSkipped.clear();
    _tabTaps.clear();
}

// The first match wins, so the order matters if two screens are active together. Other stands for
// the player info screen, which has no handler here and is left to the caller's choices.
AiLobbySpender::Screen AiLobbySpender::OpenScreen() const {
    if (AiScreenPlayer::Shown(kStats)) return Screen::Stats;
    if (AiScreenPlayer::Shown(kSkill)) return Screen::Skill;
    if (AiScreenPlayer::Shown(kShop)) return Screen::Shop;
    if (AiScreenPlayer::Shown(kFreePlay)) return Screen::FreePlay;
    return AiScreenPlayer::Shown(Under(LobbyNames::kPathScreens, "PlayerInfoScreen")) ? Screen::Other : Screen::None;
}

// A null element gives an empty move, which the caller reads as waiting. Put counting into done
// rather than next to the call: the same move is proposed on several looks before the glance is
// over and it is really made.
AiMove AiLobbySpender::TapOn(engine::GameObject* element, std::function<void()> done) const {
    AiMove move;
    if (!element) return move;
    move.target = element;
    move.label = AiScreenPlayer::PathOf(*element);
    move.done = std::move(done);
    return move;
}

// Whoever made the last move (the draw's result screens are answered by the player's common
// choices), nothing has moved on this screen for a while.
bool AiLobbySpender::Stuck() const { return Now() - std::max(_screenSince, _hands.lastMoveAt()) > kStuckSeconds; }

std::optional<AiMove> AiLobbySpender::Next() {
    gameplay::GameLobby* lobby = gameplay::GameLobby::Instance;
    if (!lobby) return std::nullopt;
    // A visit is tied to the lobby object itself, so a lobby that was rebuilt after a battle
    // starts with fresh limits.
    if (_visit.get() != lobby) {
        _visit = lobby;
        NewVisit();
    }
    // The change is noticed here, on the next look, not at the moment a tap is made. A screen that
    // opened and closed between two looks would go unseen, and then the tab's own tap limit ends
    // the errand.
    const Screen now = OpenScreen();
    if (now != _screen) {
        // An errand ends when its screen closes, whoever closed it.
        if (_screen != Screen::None) _done.insert(_screen);
        _screen = now;
        // Restarting the clock gives the new screen its full kStuckSeconds, even when the previous
        // one had nearly used them up.
        _screenSince = Now();
    }
    switch (now) {
        case Screen::None: return OnLobby();
        case Screen::Stats: return OnStats();
        case Screen::Skill: return OnSkill();
        case Screen::Shop: return OnShop();
        case Screen::FreePlay: return OnFreePlay();
        case Screen::Other: return std::nullopt;
    }
    return std::nullopt;
}

// While the exit cannot be tapped this waits instead of returning nullopt, so the caller does not
// go on to tap something else with the screen half open or closing.
std::optional<AiMove> AiLobbySpender::Leave(const char* screenPath, const char* exitPath) {
    engine::GameObject* exit = _hands.Tappable(Under(screenPath, exitPath));
    return exit ? TapOn(exit) : Wait();
}

// --- the lobby itself ---------------------------------------------------------------------------

std::optional<AiMove> AiLobbySpender::OnLobby() {
    // Not ready for a visit while the lobby comes in or a popup lies over it: the popups are
    // answered by the player's common choices.
    engine::GameObject* play = _hands.Tappable(LobbyNames::kPathPlay);
    if (!play) return std::nullopt;

    // The calendar's dot says a login bonus is waiting (it shows a moment after the lobby is up).
    if (_loginBonusTaps < 2)
        if (engine::GameObject* calendar = _hands.Tappable(LobbyNames::kPathLoginBonus))
            if (engine::Transform* dot = calendar->transform().Find("NotifyDot"))
                if (auto* notify = dot->gameObject().GetComponent<gameplay::UI_NotifyDot>(); notify && notify->shown())
                    return TapOn(calendar, [this] { ++_loginBonusTaps; });
    // The order is also the order of spending: stats get the first call on the coins, then skill
    // draws, and the shop sees what is left.
    constexpr std::array<std::pair<Screen, const char*>, 3> kErrands{{
        {Screen::Stats, LobbyNames::kPathStats},
        {Screen::Skill, LobbyNames::kPathSkill},
        {Screen::Shop, LobbyNames::kPathShop},
    }};
    for (const auto& errand : kErrands) {
        // Named copies, not structured bindings: lambdas may not capture those on every compiler.
        const Screen screen = errand.first;
        const char* tab = errand.second;
        if (_done.contains(screen)) continue;
        // Play was already tappable at this point, so the lobby is up and a tab that cannot be
        // tapped now is given up for the whole visit.
        engine::GameObject* button = _hands.Tappable(tab);
        // A tab that is not there, or that opens nothing after two taps, is no errand.
        if (!button || _tabTaps[screen] >= 2) {
            _done.insert(screen);
            continue;
        }
        // The tap does not finish the errand. That happens in Next once the opened screen has
        // closed again, or above on the look after a second tap without effect.
        return TapOn(button, [this, screen] { ++_tabTaps[screen]; });
    }
    // Rolled once per visit. Next runs many times before a tap is made, and a fresh 20 percent
    // roll on each look would soon come out true almost every time. Without a beaten league no
    // random number is drawn.
    if (!_freePlayDecided) {
        _freePlayDecided = true;
        _freePlay = gameplay::RankManager::youTopLeague >= 1 &&
                    std::uniform_real_distribution<double>(0, 1)(_whim) < kFreePlayChance;
    }
    // The picker is opened at most once per visit, so coming back from it without a battle leads
    // on to the ranked one.
    if (_freePlay && !_freePlayOpened)
        if (engine::GameObject* free = _hands.Tappable(LobbyNames::kPathFreePlay))
            return TapOn(free, [this] { _freePlayOpened = true; });
    return TapOn(play, [this] { Report("ranked"); });
}

// --- stats ---------------------------------------------------------------------------------------

std::optional<AiMove> AiLobbySpender::OnStats() {
    gameplay::UI_StatUpgradeBar* cheaper = nullptr;
    engine::GameObject* button = nullptr;
    for (const char* bar : {gameplay::LobbyStats::kAttackBar, gameplay::LobbyStats::kDefenseBar}) {
        engine::GameObject* go = engine::GameObject::Find(Under(kStats, bar));
        auto* stat = go ? go->GetComponent<gameplay::UI_StatUpgradeBar>() : nullptr;
        engine::Transform* up = go ? go->transform().Find(gameplay::LobbyStats::kUpgradeButton) : nullptr;
        // A bar lacking its component or button is passed over. On equal cost the first bar stays:
        // attack 100 and defense 100 picks attack, attack 120 and defense 100 picks defense.
        if (!stat || !up || (cheaper && cheaper->cost() <= stat->cost())) continue;
        cheaper = stat;
        button = &up->gameObject();
    }
    // Costs and coins are read anew on each look, so after an upgrade the other bar may become the
    // cheaper one. With no usable bar this is false and the screen is left.
    const bool affordable = cheaper && cheaper->cost() <= gameplay::CoinManager::totalCoins();
    if (affordable && _upgrades < kMostUpgrades && !Stuck()) {
        if (engine::GameObject* up = _hands.Tappable(*button)) return TapOn(up, [this] { ++_upgrades; });
        return Wait();  // the screen still comes in
    }
    return Leave(kStats, kBack);
}

// --- skills ----------------------------------------------------------------------------------------

std::optional<AiMove> AiLobbySpender::OnSkill() {
    engine::GameObject* root = engine::GameObject::Find(kSkill);
    auto* screen = root ? root->GetComponent<gameplay::LobbySkill>() : nullptr;
    // Checked before the draws and the slots, so a button that never becomes usable cannot hold
    // the player on this screen.
    if (!screen || Stuck()) return Leave(kSkill, kBack);
    // One limit covers the three ways to draw, tried from cheapest on. With a free draw ready and
    // too few coins, the free one makes _draws 1, an ad makes it 2 and _adDraws 1, and then the
    // slots are next although a third draw would be allowed.
    if (_draws < kMostDraws) {
        auto drew = [this] { ++_draws; };
        if (engine::GameObject* free = _hands.Tappable(Under(kSkill, "Draw/BtnSpinFree"))) return TapOn(free, drew);
        // Having the coins is not enough: if the paid button cannot be tapped, the ad is still
        // tried.
        if (gameplay::CoinManager::totalCoins() >= screen->price())
            if (engine::GameObject* paid = _hands.Tappable(Under(kSkill, "Draw/BtnSpin"))) return TapOn(paid, drew);
        if (_adDraws < kMostAdDraws)
            if (engine::GameObject* ad = _hands.Tappable(Under(kSkill, "Draw/BtnSpinAd")))
                return TapOn(ad, [this, drew] {
                    drew();
                    ++_adDraws;
                });
    }
    // Comes after the draws so that a skill just drawn can go into a slot. Here nullopt means
    // nothing is left to equip, not that the lobby is gone.
    if (std::optional<AiMove> equip = Equip(*screen)) return equip;
    return Leave(kSkill, kBack);
}

// The two owned skills of the highest power (the number each box shows) go into the two slots:
// a slot holding neither of them is selected, then the missing skill's box is tapped.
std::optional<AiMove> AiLobbySpender::Equip(gameplay::LobbySkill& screen) {
    // Slot taps, box taps and drags share this limit, so a box that cannot be brought into view
    // ends the attempt.
    if (_equips >= kMostEquipMoves) return std::nullopt;
    std::vector<gameplay::UI_SkillBox*> owned;
    for (auto& ref : screen._boxList)
        if (gameplay::UI_SkillBox* box = ref.get(); box && box->info() && box->equippable()) owned.push_back(box);
    std::stable_sort(owned.begin(), owned.end(), [](gameplay::UI_SkillBox* a, gameplay::UI_SkillBox* b) {
        // Higher power first, and on equal power the lower id, because the id is negated: with
        // power 50 for ids 3 and 7, (50, -3) beats (50, -7). A fixed order keeps the choice from
        // swapping between looks.
        return std::tuple(a->info()->power(), -a->info()->id) > std::tuple(b->info()->power(), -b->info()->id);
    });
    if (owned.size() > 2) owned.resize(2);
    const int s1 = gameplay::PlayerInfo::skill_slot1(), s2 = gameplay::PlayerInfo::skill_slot2();
    auto inSlots = [&](int id) { return id == s1 || (id == s2 && s2 != s1); };
    auto wanted = [&](int id) { return std::any_of(owned.begin(), owned.end(), [id](auto* b) { return b->info()->id == id; }); };
    gameplay::UI_SkillBox* missing = nullptr;
    for (auto* box : owned)
        if (!inSlots(box->info()->id)) {
            missing = box;
            break;
        }
    if (!missing) return std::nullopt;
    // With slots holding 4 and 9 and the best being 9 and 12, skill 12 is missing and 4 is
    // unwanted, so slot 1 is replaced. With 9 in slot 1, it is slot 2. Since at most two skills
    // are wanted and one is missing, the chosen slot never holds the other wanted one.
    const int slot = !wanted(s1) ? 1 : 2;
    // The slot has to be active before the box is tapped. The tap on the slot is a move of its
    // own, and a later look arrives here again and goes on to the box.
    if (screen.activeSlot() != slot) {
        engine::GameObject* button = _hands.Tappable(Under(kSkill, "Slots/Slot" + std::to_string(slot)));
        if (!button) return Wait();
        return TapOn(button, [this] { ++_equips; });
    }
    if (engine::GameObject* box = _hands.Tappable(missing->gameObject())) return TapOn(box, [this] { ++_equips; });
    engine::GameObject* viewport = engine::GameObject::Find(Under(kSkill, "Grid/Viewport"));
    if (!viewport) return std::nullopt;
    // An empty result from Reveal just waits, and Stuck ends that wait.
    AiMove drag = Reveal(*viewport, missing->gameObject());
    drag.done = [this] { ++_equips; };
    return drag;
}

AiMove AiLobbySpender::Reveal(engine::GameObject& viewport, engine::GameObject& element) const {
    AiMove move;
    auto from = AiScreenPlayer::CentreOf(viewport);
    auto at = AiScreenPlayer::CentreOf(element);
    if (!from || !at) return move;
    constexpr float kReach = 0.22f;  // of the screen, per drag
    // The finger moves by the gap between the two centres, limited on each axis. With the viewport
    // at 0.5 and the element at -0.1 the gap is 0.6, cut to 0.22, so the drag ends at 0.72 and
    // further looks drag again.
    const engine::Vector2 by = glm::clamp(*from - *at, engine::Vector2(-kReach), engine::Vector2(kReach));
    move.target = &element;
    move.label = AiScreenPlayer::PathOf(element);
    move.kind = AiMove::Kind::Drag;
    move.from = *from;
    move.to = *from + by;
    return move;
}

// --- shop ----------------------------------------------------------------------------------------

// Head items: every page is looked through once, then the best item the player has or can get
// now (free, for an ad, or for the coins it has) is tapped, got and worn. The best is the one whose
// skill comes at the highest level, then the one of the highest league.
std::optional<AiMove> AiLobbySpender::OnShop() {
    gameplay::LobbyShop* shop = gameplay::LobbyShop::Instance;
    if (!shop || _shopMoves >= kMostShopMoves || Stuck()) return Leave(kShop, "TopBar/BtnClose");
    auto counted = [this] { ++_shopMoves; };
    // Turns one page towards the wanted one; longer ways take several looks, each tap counting
    // against the shop limit.
    auto pager = [&](int toPage) -> AiMove {
        const char* name = toPage > shop->currentPage() ? "EqmSelection/BtnNext" : "EqmSelection/BtnPrev";
        std::string label;
        engine::GameObject* button = _hands.FindTappable(Under(kShop, std::string("Panel/") + name), label);
        return button ? TapOn(button, counted) : Wait();
    };
    const int page = shop->currentPage();
    std::vector<gameplay::UI_ShopEqmBox*> boxes;
    if (engine::GameObject* p = shop->Page(page)) p->transform().gameObject().GetComponentsInChildren(boxes);
    for (auto* box : boxes)
        if (box->id() > 0) _shopPages[box->id()] = page;
    // A page counts as seen once some item is recorded for it. With three pages and the first one
    // open, this asks for page 2, then page 3, and then the choice below begins.
    for (int q = 1; q <= shop->totalPages(); ++q)
        if (std::none_of(_shopPages.begin(), _shopPages.end(), [q](auto& e) { return e.second == q; })) return pager(q);

    gameplay::UI_ShopEqmBox* best = nullptr;
    int bestPage = 0;
    // Compared from left to right, so the price and then the id decide only between items equal in
    // skill level and league. The id makes the order strict, which keeps the choice the same from
    // look to look.
    auto rank = [](const gameplay::Equipment& e) { return std::tuple(e.skillLevel, e.clear_league, e.prices, e.id); };
    for (auto [id, q] : _shopPages) {
        if (_shopSkipped.contains(id)) continue;
        engine::GameObject* p = shop->Page(q);
        engine::Transform* t = p ? p->transform().Find(gameplay::Equipment::Key(id)) : nullptr;
        auto* box = t ? t->gameObject().GetComponent<gameplay::UI_ShopEqmBox>() : nullptr;
        if (!box || !box->eqm()) continue;
        const gameplay::Equipment& e = *box->eqm();
        const bool have = box->state() == gameplay::Equipment::State::Useable;
        // With 480 coins an unlocked item priced 500 is left out, while one priced 0 passes
        // whatever the coins are. Items in other states than these two are not considered.
        const bool canGet = box->state() == gameplay::Equipment::State::Unlock &&
                            (e.prices <= 0 || e.prices <= gameplay::CoinManager::totalCoins());
        if ((have || canGet) && (!best || rank(e) > rank(*best->eqm()))) {
            best = box;
            bestPage = q;
        }
    }
    // This is also how a successful errand ends: after the equip tap, a later look finds the best
    // item already worn.
    if (!best || best->id() == gameplay::PlayerInfo::eqm_head_id()) return Leave(kShop, "TopBar/BtnClose");
    if (bestPage != page) return pager(bestPage);
    // The shop's mode is read below only once this box is the selected one; before that it could
    // belong to another item.
    if (gameplay::UI_ShopEqmBox::last_selected != best) {
        engine::GameObject* box = _hands.Tappable(best->gameObject());
        return box ? TapOn(box, counted) : Wait();
    }
    const char* action = nullptr;
    switch (shop->mode()) {
        case gameplay::LobbyShop::Mode::Coins: action = "EqmInfo/Actions/BtnGetCoins"; break;
        case gameplay::LobbyShop::Mode::Ad: action = "EqmInfo/Actions/BtnGetAd"; break;
        case gameplay::LobbyShop::Mode::Equip: action = "EqmInfo/Actions/BtnEquip"; break;
        case gameplay::LobbyShop::Mode::Unequip:
        case gameplay::LobbyShop::Mode::Nothing: break;
    }
    std::string label;
    // FindTappable also refuses a button tapped three times in a row without another move between,
    // so an action that changes nothing ends with the item being skipped.
    engine::GameObject* button = action ? _hands.FindTappable(action, label) : nullptr;
    if (!button) {
        // No way to get it now (no ad to watch): the next best then.
        _shopSkipped.insert(best->id());
        // The next look ranks the remaining items again without this one.
        return Wait();
    }
    return TapOn(button, counted);
}

// --- free play -------------------------------------------------------------------------------------

std::optional<AiMove> AiLobbySpender::OnFreePlay() {
    // After a free-play battle the lobby offers the picker again: a visit that has not chosen
    // free play for itself goes back from it.
    if (!_freePlay) return Leave(kFreePlay, "Panel/BtnBack");
    auto card = [](int league) { return Under(kFreePlay, "Panel/Scroll/Viewport/Content/League" + std::to_string(league)); };
    // Zero means no league picked yet, as leagues count from 1. Picking again on each look would
    // keep changing the move's label, and Tick restarts its glance whenever the label changes.
    if (_freePlayLeague == 0) {
        // Picked once among the leagues that can be played (and are in view), then kept to.
        std::vector<int> leagues;
        for (int n = 1; n <= gameplay::RankManager::highestLeague; ++n)
            if (_hands.Tappable(card(n))) leagues.push_back(n);
        // The cards get one second to come in before an empty list is taken as final.
        if (leagues.empty()) return Now() - _screenSince > 1 ? Leave(kFreePlay, "Panel/BtnBack") : Wait();
        _freePlayLeague = leagues[std::uniform_int_distribution<std::size_t>(0, leagues.size() - 1)(_whim)];
    }
    engine::GameObject* pick = _hands.Tappable(card(_freePlayLeague));
    if (!pick) return Stuck() ? Leave(kFreePlay, "Panel/BtnBack") : Wait();
    return TapOn(pick, [this] { Report("free play"); });
}

// Runs from the done callback of the tap that starts a battle, so it records the state on leaving:
// the counts are this visit's, the levels, slots and coins are the current totals.
void AiLobbySpender::Report(const std::string& what) {
    engine::Trace::Record("ai_visit", {{"next", what},
                                       {"coins", gameplay::CoinManager::totalCoins()},
                                       {"attack_lv", gameplay::StatManager::lvAttack},
                                       {"defense_lv", gameplay::StatManager::lvDefense},
                                       {"skill1", gameplay::PlayerInfo::skill_slot1()},
                                       {"skill2", gameplay::PlayerInfo::skill_slot2()},
                                       {"head", gameplay::PlayerInfo::eqm_head_id()},
                                       {"league", gameplay::RankManager::youLeague()},
                                       {"top_league", gameplay::RankManager::youTopLeague},
                                       {"upgrades", _upgrades},
                                       {"draws", _draws},
                                       {"equips", _equips}});
}

}  // namespace app
