/*
 * Plays the wait for opponents on a panel of up to four cards. Seat 0 shows the local player, and
 * the other seats are filled from the AI getters with a random wait each, so the arrivals are
 * staged and no connection is involved. Build creates the objects, Start calls Show, and Show
 * fills the cards and starts the Arrival routine. That routine waits for the slowest card, fades
 * the panel, calls onReady and switches the panel off.
 */
#include "game/battle/ui_wait_for_opponents.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/battle/ui_wait_for_opponents_card.hpp"
#include "game/fighter/vibration.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/progress/so_game_play_setting.hpp"
#include "game/progress/stat_manager.hpp"

namespace gameplay::utils {

namespace {
// Matches the exact marker only: a near-black such as {0.01, 0, 0, 1} or a transparent black
// counts as a chosen colour.
bool IsOpaqueBlack(const Color& c) { return c.x == 0 && c.y == 0 && c.z == 0 && c.w == 1; }
}  // namespace

// The local player is part of the total, so a battle of 4 waits for 3.
void UI_WaitForOpponents::Start() { Show(RankManager::youRankPoints, GamePlayManager::totalPlayers - 1); }

// Drops the callback with everything it captured.
void UI_WaitForOpponents::OnDestroy() { onReady = nullptr; }

// Fills the list once; later calls keep it. The grid's child order is the seat order. A child
// without a card component still takes its place as a null entry, which keeps the later seats'
// numbers right and is why Show checks each card.
void UI_WaitForOpponents::GatherCards() {
    if (!_cards.empty() || !_grid) return;
    for (engine::Transform* child : _grid->children()) {
        if (_cards.size() == 4) break;
        _cards.emplace_back(child->gameObject().GetComponent<UI_WaitForOpponents_Card>());
    }
}

void UI_WaitForOpponents::Show(int p1Rank, int waitPlayerCount, int /*baseAiRanke*/) {
    GatherCards();
    _ready = false;
    _waitPlayers = waitPlayerCount;
    // The panel's own setting wins; without one the shared setting supplies the AI colours.
    SO_GamePlaySetting& setting = gameplaySetting ? *gameplaySetting : SO_GamePlaySetting::Shared();
    if (!_cards.empty() && _cards[0])
        SetCard(*_cards[0], PlayerInfo::color, PlayerInfo::playerName(), p1Rank, PlayerInfo::eqm_head_id(), 0,
                PlayerInfo::avatarID());
    // Stays 0 when no opponent card is shown, and Arrival then goes on without a real wait.
    float longest = 0;
    for (int seat = 1; seat < static_cast<int>(_cards.size()); ++seat) {
        UI_WaitForOpponents_Card* card = _cards[static_cast<std::size_t>(seat)].get();
        if (!card) continue;
        // With 2 opponents, seats 1 and 2 are shown and seat 3 is hidden.
        if (seat > waitPlayerCount) {
            card->gameObject().SetActive(false);
            continue;
        }
        // An earlier Show with fewer opponents may have hidden this card.
        card->gameObject().SetActive(true);
        // One draw after the other, so a seed gives the same cards everywhere.
        const float waitSec = engine::Random::Range(kMinWait, kMaxWait);
        const std::string name = GamePlayManager::GetAIName(seat);
        const int points = StatManager::GetAIBP(GamePlayManager::play_league());
        const int eqm = GamePlayManager::GetAIEqmID(seat);
        const int avatar = GamePlayManager::GetAIAvatar(seat);
        // The draws sit in locals because C++ leaves the order in which arguments are evaluated
        // open; written inline here, the values could swap draws between compilers.
        SetCard(*card, setting.GetAIColor(seat), name, points, eqm, waitSec, avatar);
        // Waits of 1, 3 and 2 seconds leave 3, the moment the last card is due.
        if (waitSec > longest) longest = waitSec;
    }
    StartRoutine(Arrival(longest));
}

void UI_WaitForOpponents::SetCard(UI_WaitForOpponents_Card& card, const Color& color, const std::string& name,
                                  int rank, int eqmID, float waitSec, int avatarID) {
    // Opaque black means "no colour chosen": the figure keeps its own.
    if (!IsOpaqueBlack(color)) card.SetColor(color);
    card.SetName(name);
    card.SetPRank(rank);
    card.SetEqm(eqmID);
    card.StartWaitTimes(waitSec);
    card.SetAvatar(avatarID);
}

engine::Routine UI_WaitForOpponents::Arrival(float longest) {
    co_await engine::Wait(longest);
    // Set as soon as the last opponent is due, before the fade, so it turns true well ahead of
    // onReady.
    _ready = true;
    co_await engine::Wait(kBeforeFade);
    // The fade-out.
    const float start = engine::Time::time();
    // Alpha falls in a straight line with the time passed: a quarter of the way through kFade it
    // is 0.75.
    while (engine::Time::time() - start < kFade) {
        if (_group) _group->alpha = 1 - (engine::Time::time() - start) / kFade;
        co_await engine::NextFrame();
    }
    // The loop ends on the first frame at or past kFade without writing alpha again, so the last
    // value can still be above 0.
    if (_group) _group->alpha = 0;
    Vibration::HeavyImpact();
    co_await engine::Wait(kAfterFade);
    // Called while the panel is still active though fully transparent; the panel is switched off
    // only afterwards.
    if (onReady) onReady();
    gameObject().SetActive(false);
}

UI_WaitForOpponents& UI_WaitForOpponents::Build(engine::GameObject& panel) {
    auto& screen = panel.AddComponent<UI_WaitForOpponents>();
    screen._group = &panel.AddComponent<engine::CanvasGroup>();
    auto& dim = engine::ui::CreateImage("Dim", panel.transform(), {0.05f, 0.06f, 0.10f, 0.92f});
    engine::ui::Fill(dim.rectTransform());
    auto& title = engine::ui::CreateText("Title", panel.transform(), "WAITING FOR OPPONENTS", 64);
    title.rectTransform().SetSizeDelta({1000, 100});
    title.rectTransform().SetAnchoredPosition({0, 760});
    title.SetAlignment(engine::TextAnchor::MiddleCenter);
    title.SetBold(true);
    auto& grid = engine::ui::CreateRect("Grid", panel.transform(), {940, 1300});
    grid.SetAnchoredPosition({0, -40});
    // GatherCards finds no cards until this is set, so it has to happen before Start runs Show.
    screen._grid = &grid.transform();
    // Offsets from the grid's position, in seat order: two columns 470 apart, half the grid's
    // width of 940, and two rows 660 apart. Seat 0, the local player, comes first.
    const engine::Vector2 seats[] = {{-235, 330}, {235, 330}, {-235, -330}, {235, -330}};
    for (int seat = 0; seat < 4; ++seat) {
        auto& card = UI_WaitForOpponents_Card::Create(grid.transform(), seat);
        card.GetComponent<engine::RectTransform>()->SetAnchoredPosition(seats[seat]);
    }
    return screen;
}

}  // namespace gameplay::utils
