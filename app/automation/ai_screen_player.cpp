/*
 * Plays the game through its screens: Tick runs at the start of a frame, Pick names the one move
 * that matters most on what is shown, and Make turns it into pointer input. A move has to be
 * picked under the same label for a while before it is made, and a pause follows it. Longer
 * gestures are queued and fed one event per frame, with no new look until the queue is empty. The
 * policy decides which offers are taken, and under Spend an AiLobbySpender chooses the moves in
 * the lobby, using this class's lookups to find what can be tapped.
 */
#include "app/automation/ai_screen_player.hpp"

#include <array>

#include "app/automation/ai_lobby_spender.hpp"
#include "engine/app/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/io/trace.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/hud/in_game_rewards.hpp"
#include "game/lobby/game_tutorial_guide.hpp"
#include "game/lobby/lobby_names.hpp"
#include "game/lobby/lobby_skill.hpp"
#include "game/lobby/lobby_stats.hpp"
#include "game/lobby/skill_gacha_result_screen.hpp"
#include "game/lobby/ui_skill_up_summary_screen.hpp"
#include "game/lobby/ui_stat_upgrade_bar.hpp"

namespace app {
namespace {

// Matches whole path segments: "BtnNo" fits "Popup/BtnNo", where a slash stands before it, but not
// "Popup/TopBtnNo". A plain suffix test would confuse such buttons.
bool EndsWithPath(std::string_view path, std::string_view suffix) {
    if (path.size() < suffix.size() || path.substr(path.size() - suffix.size()) != suffix) return false;
    return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
}

// The screens' buttons, by the end of their object path, in the order each policy prefers them.
constexpr std::array kAccepting{"RetryPopup/BtnRetry", "ProtectPanel/BtnProtect", "RewardPanel/BtnGetReward", "BtnTake",
                                "Card/BtnGetRewards", "BtnX5"};
// Reached under the other policies too, once nothing from the accepting list or the boosts can be
// tapped, so plain confirmations are answered there as well.
constexpr std::array kDeclining{"RetryPopup/BtnNoRetry", "ProtectPanel/BtnNoProtect", "RewardPanel/BtnNoThanks", "BtnNo",
                                "BtnNormal", "BtnOk"};
constexpr std::array kBoosts{"Screen/Panel/BtnGodMode", "Screen/Panel/BtnHeal", "Screen/Panel/BtnBombs"};
// The new player's guide points at one of these at a time.
constexpr std::array kGuidePointers{"GameTutorialGuide/GoLobby", "GameTutorialGuide/GoStats", "GameTutorialGuide/CloseStats",
                                    "GameTutorialGuide/GoSkill"};
constexpr const char* kTutorialRetry = "TutorialPanel/BtnTutorialRetry";
constexpr const char* kLeagueReward = "UI_LeagueRewardPopup/Card/BtnGetReward";
constexpr const char* kClose = "BtnClose";
constexpr const char* kBack = "TopBar/BtnBack";  // the stats and skill screens' way out
constexpr const char* kAdClose = "house_ad/close";
constexpr const char* kRankingLobby = "BtnLobby";
constexpr const char* kPlay = "BtnPlay";
constexpr const char* kStatsScreen = "LobbyUI/Screens/StatsScreen";
constexpr const char* kSkillScreen = "LobbyUI/Screens/SkillScreen";
constexpr int kGiveUpAfter = 3;   // taps on a button that stays put

}  // namespace

// Names match exactly, including case; an unknown one gives nullopt, and the caller has to handle
// that.
std::optional<AiScreenPlayer::Policy> AiScreenPlayer::ParsePolicy(std::string_view name) {
    if (name == "decline") return Policy::Decline;
    if (name == "accept") return Policy::Accept;
    if (name == "spend") return Policy::Spend;
    return std::nullopt;
}

AiScreenPlayer::AiScreenPlayer(Policy policy, Locate locate, std::uint64_t seed)
    : _policy(policy), _locate(std::move(locate)) {
    // The spender keeps a reference to this object, so the player must stay at its address. Under
    // the other policies the pointer is null and Pick skips the lobby step.
    if (policy == Policy::Spend) _spender = std::make_unique<AiLobbySpender>(*this, seed);
}

// Defined here, where AiLobbySpender is a complete type, as the owning pointer needs that to
// delete it.
AiScreenPlayer::~AiScreenPlayer() = default;

void AiScreenPlayer::Attach(engine::Application& app) {
    // The callback holds a bare pointer to this object, so the player must live as long as the
    // application may call it.
    app.onFrameStart.Add([this] { Tick(); });
}

std::string AiScreenPlayer::PathOf(const engine::GameObject& go) {
    std::string path = go.name();
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

bool AiScreenPlayer::Shown(std::string_view path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go && go->activeInHierarchy();
}

// The middle of two opposite corners, in fractions of the screen: corners (100, 200) and (300,
// 400) on a 1000 by 800 screen give (0.2, 0.375). The result is not limited to 0..1, and Reveal
// relies on that to see how far off the screen an element lies.
std::optional<engine::Vector2> AiScreenPlayer::CentreOf(engine::GameObject& element) {
    auto* rt = element.GetComponent<engine::RectTransform>();
    if (!rt || engine::Screen::width() <= 0 || engine::Screen::height() <= 0) return std::nullopt;
    rt->Refresh();
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    return engine::Vector2((c[0].x + c[2].x) * 0.5f / static_cast<float>(engine::Screen::width()),
                           (c[0].y + c[2].y) * 0.5f / static_cast<float>(engine::Screen::height()));
}

void AiScreenPlayer::Tick() {
    // A gesture under way is finished before anything else. A look in the middle of it could start
    // a second press before the first is released.
    if (!_gesture.empty()) {
        auto [down, at] = _gesture.front();
        _gesture.pop_front();
        engine::Input::FeedPointer(down, at);
        return;
    }
    const double now = engine::Time::unscaledTime();
    if (now < _nextLook) return;
    AiMove move = Pick();
    // An empty move also forgets what was sighted, so an element that vanishes and comes back has
    // to be in view for the full glance again.
    if (!move) {
        _sighted.clear();
        return;
    }
    // Labels are compared, not object pointers, so an object rebuilt under the same path keeps its
    // glance.
    if (move.label != _sighted) {
        _sighted = move.label;
        _sightedAt = now;
        return;
    }
    if (now - _sightedAt < kGlance) return;
    Make(move);
}

void AiScreenPlayer::Make(AiMove& move) {
    std::optional<engine::Vector2> at;
    if (move.kind == AiMove::Kind::Tap) {
        at = _locate ? _locate(*move.target) : std::nullopt;
        // The element cannot be hit just now. Nothing is counted and the sighting stays, so the
        // next frame may try again.
        if (!at) return;
    } else {
        at = move.from;
    }
    engine::Input::FeedPointer(true, *at);
    if (move.kind == AiMove::Kind::Drag) {
        // A finger pulled slowly across, held still a moment so the view does not fly on.
        constexpr int kSteps = 12, kHold = 4;
        // The press above is followed by 12 moves, 4 holds and a release, 17 queued events. A drag
        // of 0.22 advances about 0.018 per frame.
        for (int i = 1; i <= kSteps; ++i)
            _gesture.emplace_back(true, move.from + (move.to - move.from) * (static_cast<float>(i) / kSteps));
        for (int i = 0; i < kHold; ++i) _gesture.emplace_back(true, move.to);
        _gesture.emplace_back(false, move.to);
    } else {
        // The release waits for the next Tick, so press and release fall into different frames.
        _gesture.emplace_back(false, *at);
    }
    ++_taps;
    // Counts moves in a row with the same label; a different label starts again at 1. FindTappable
    // uses it to give up on a button.
    _sameTaps = move.label == _lastTapped ? _sameTaps + 1 : 1;
    _lastTapped = move.label;
    _sighted.clear();
    _lastMoveAt = engine::Time::unscaledTime();
    _nextLook = _lastMoveAt + kBetween;
    const char* kind = move.kind == AiMove::Kind::Drag ? "ai_drag" : "ai_tap";
    engine::Trace::Record(kind, {{"path", move.label}});
    // Runs when the press is fed, while the release is still queued, so a callback must not expect
    // the button to have reacted yet.
    if (move.done) move.done();
    // Moves on to the boost after the one just tapped: index 0 leads to 1, 1 to 2, and 2 back to
    // 0.
    for (std::size_t i = 0; i < kBoosts.size(); ++i)
        if (move.label.ends_with(kBoosts[i])) _boost = static_cast<int>((i + 1) % kBoosts.size());
}

engine::GameObject* AiScreenPlayer::Tappable(engine::GameObject& element) const {
    if (!element.activeInHierarchy()) return nullptr;
    // An element without a Button passes this test, which lets cards and boxes that take touches
    // in another way be tapped.
    if (auto* b = element.GetComponent<engine::Button>(); b && !b->IsInteractable()) return nullptr;
    // Without a locate function nothing counts as tappable.
    return _locate && _locate(element) ? &element : nullptr;
}

// Unlike FindTappable this has no limit on repeated taps, so callers that go by path need a limit
// of their own.
engine::GameObject* AiScreenPlayer::Tappable(std::string_view path) const {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? Tappable(*go) : nullptr;
}

engine::GameObject* AiScreenPlayer::FindTappable(std::string_view suffix, std::string& label) const {
    for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>()) {
        if (!b->IsInteractable()) continue;
        std::string path = PathOf(b->gameObject());
        // After three moves in a row on the same path the button is passed over, and another match
        // or a later choice gets its turn. It is offered again once something else has been
        // tapped.
        if (!EndsWithPath(path, suffix) || (path == _lastTapped && _sameTaps >= kGiveUpAfter)) continue;
        if (_locate && _locate(b->gameObject())) {
            // Written on success only; after a null result the caller's label is unchanged.
            label = std::move(path);
            return &b->gameObject();
        }
    }
    return nullptr;
}

bool AiScreenPlayer::AdMayClose(engine::GameObject& close) const {
    // A declining player skips at once; the others read the countdown and wait for it to allow it.
    if (_policy == Policy::Decline) return true;
    engine::Transform* countdown = close.transform().parent() ? close.transform().parent()->Find("countdown") : nullptr;
    auto* text = countdown ? countdown->gameObject().GetComponent<engine::Text>() : nullptr;
    // With no countdown to read, the ad may be closed at once. Otherwise the answer hangs on the
    // wording of the text, so these beginnings must change along with it.
    if (!text) return true;
    const std::string& t = text->text();
    return t.starts_with("Reward earned") || t.starts_with("You can close");
}

// What the new player's tutorials ask of anyone: the free stat upgrade, the free draw and the
// draw's result screens, which close on a tap anywhere.
AiMove AiScreenPlayer::PickTutorial() {
    // There are three outcomes: a target to tap, no target but the label "wait", which stops Pick
    // from trying anything else, and a fully empty move, which lets Pick go on.
    AiMove move;
    auto tap = [&](engine::GameObject* go, AiMove::Kind kind = AiMove::Kind::Tap) {
        if (go) {
            move.target = go;
            move.label = PathOf(*go);
            move.kind = kind;
        }
        return move;
    };
    if (Shown(kStatsScreen))
        if (auto* bar = engine::GameObject::Find(std::string(kStatsScreen) + "/Bars/AttackBar"))
            if (auto* stat = bar->GetComponent<gameplay::UI_StatUpgradeBar>(); stat && stat->cost() == 0)
                if (engine::Transform* b = bar->transform().Find(gameplay::LobbyStats::kUpgradeButton)) return tap(Tappable(b->gameObject()));
    // Off the skill screen the summary's clock is cleared; -1 means that no summary is being
    // timed.
    if (!Shown(kSkillScreen)) {
        _summarySince = -1;
        return move;
    }
    if (auto* b = Tappable(std::string(kSkillScreen) + "/tutorial/Panel/BtnFreeDraw")) return tap(b);
    // The cards are dealt first; the summary after them ignores taps for its first moment.
    const std::string result = std::string(kSkillScreen) + "/" + gameplay::LobbySkill::kResultScreenName;
    if (auto* go = engine::GameObject::Find(result); go && go->activeInHierarchy()) {
        auto* screen = go->GetComponent<gameplay::SkillGachaResultScreen>();
        if (!screen || !screen->allRevealed()) {
            move.label = "wait";
            return move;
        }
        // The target serves for the label and the sighting; the tap itself lands at the move's
        // default point, the middle of the screen.
        return tap(go, AiMove::Kind::TapAnywhere);
    }
    const std::string summary = std::string(kSkillScreen) + "/SkillUpSummary";
    if (auto* go = engine::GameObject::Find(summary); go && go->activeInHierarchy()) {
        const double now = engine::Time::unscaledTime();
        // The time starts at the first look that sees the summary and is kept over the following
        // looks. The reset below lets the next summary start from its own beginning.
        if (_summarySince < 0) _summarySince = now;
        if (now - _summarySince >= gameplay::UI_SkillUpSummaryScreen::kMinShowSeconds) return tap(go, AiMove::Kind::TapAnywhere);
        move.label = "wait";
        return move;
    }
    _summarySince = -1;
    return move;
}

AiMove AiScreenPlayer::Pick() {
    AiMove move;
    // On a miss the target becomes null, so returning move after a failed search means waiting.
    auto find = [&](std::string_view suffix) {
        move.target = FindTappable(suffix, move.label);
        return move.target != nullptr;
    };

    // A house ad lies over everything: nothing else is tapped until it is closed.
    for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>())
        if (EndsWithPath(PathOf(b->gameObject()), kAdClose)) {
            if (AdMayClose(b->gameObject())) find(kAdClose);
            return move;
        }
    for (const char* pointer : kGuidePointers)
        if (find(pointer)) return move;
    if (find(kTutorialRetry)) return move;
    // The label is tested too, because a waiting tutorial has no target and would otherwise fall
    // through to the choices below.
    if (AiMove tutorial = PickTutorial(); tutorial || !tutorial.label.empty()) return tutorial;
    if (_policy != Policy::Decline) {
        for (const char* suffix : kAccepting)
            if (find(suffix)) return move;
        // Tries just the boost whose turn it is; the turn passes on in Make after a tap.
        if (find(kBoosts[static_cast<std::size_t>(_boost)])) return move;
        if (auto* offer = engine::GameObject::FindObjectOfType<gameplay::InGameRewards>())
            if (engine::Transform* gift = offer->transform().Find("Btn"))
                if (find(PathOf(gift->gameObject()))) return move;
    }
    for (const char* suffix : kDeclining)
        if (find(suffix)) return move;
    if (find(kLeagueReward)) return move;
    // Must come before the close and back buttons below, which would otherwise shut the screens
    // the spender has just opened. An empty move from it ends the search as well; nullopt alone
    // lets the search continue.
    if (_spender)
        if (std::optional<AiMove> lobby = _spender->Next()) return std::move(*lobby);
    if (find(kClose) || find(kBack)) return move;
    // The spending player takes the way to the lobby ahead of the play button, since its errands
    // can run nowhere else.
    if (_policy == Policy::Spend && find(kRankingLobby)) return move;
    // The result needs no check: if there is no such button, move has no target and the player
    // waits.
    find(kPlay);
    return move;
}

}  // namespace app
