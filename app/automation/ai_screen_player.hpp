#pragma once
// The AI player's hands: it answers every screen of the game the way a person would, by tapping a
// button through the UI raycast (an element that is hidden, inactive or covered cannot be
// tapped), never by calling the screen's handlers. What it taps depends on its policy:
//   decline  offers and ads declined, the plain reward claimed, on to the next battle;
//   accept   every rewarded ad offered watched: revive, rank protection, the wheel, god mode and
//            the in-battle boosts, the daily rewards;
//   spend    as accept, and between battles it goes to the lobby to spend its coins on the stats,
//            skill and shop screens before it plays again (AiLobbySpender).
// Every policy follows the new player's tutorial pointers and takes the tutorials' free upgrade
// and free draw, as the guide asks. Decisions take a person's glance (a button must have been in
// view for a moment) and run on game time only (unscaled: a paused screen is still looked at), so
// a run with a fixed seed taps at the same frames every time.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/automation/ai_move.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Application;
class GameObject;
}  // namespace engine

namespace app {

class AiLobbySpender;

class AiScreenPlayer {
public:
    enum class Policy { Decline, Accept, Spend };
    static std::optional<Policy> ParsePolicy(std::string_view name);

    // Where a tap on the element lands (viewport units), or none when it cannot be tapped.
    using Locate = std::function<std::optional<engine::Vector2>(engine::GameObject&)>;

    // `seed` drives the few choices a person makes on a whim (which beaten league to replay).
    AiScreenPlayer(Policy policy, Locate locate, std::uint64_t seed = 0);
    ~AiScreenPlayer();

    void Attach(engine::Application& app);
    // One frame: goes on with the gesture under way, or looks at the screen and starts the move the
    // policy picks.
    void Tick();

    Policy policy() const { return _policy; }
    int taps() const { return _taps; }
    double lastMoveAt() const { return _lastMoveAt; }  // unscaled game time of the last move made

    // An interactable button whose object path ends with `suffix` and that a tap would reach.
    engine::GameObject* FindTappable(std::string_view suffix, std::string& label) const;
    // The element at `path` (a button or anything else that takes touches), when a tap reaches it.
    engine::GameObject* Tappable(std::string_view path) const;
    engine::GameObject* Tappable(engine::GameObject& element) const;
    // Where the element's centre is (viewport units), visible or not.
    static std::optional<engine::Vector2> CentreOf(engine::GameObject& element);
    static std::string PathOf(const engine::GameObject& go);
    static bool Shown(std::string_view path);

    static constexpr double kGlance = 0.4;   // seconds a button is in view before it is tapped
    static constexpr double kBetween = 0.3;  // seconds after a move before the next look

private:
    AiMove Pick();
    AiMove PickTutorial();
    bool AdMayClose(engine::GameObject& close) const;
    void Make(AiMove& move);

    Policy _policy;
    Locate _locate;
    std::deque<std::pair<bool, engine::Vector2>> _gesture;  // the pointer of the frames to come
    double _nextLook = 0;
    std::string _sighted;      // the element picked last look, and since when it is in view
    double _sightedAt = 0;
    std::string _lastTapped;   // a button that does nothing when tapped is given up after a few taps
    int _sameTaps = 0;
    int _taps = 0;
    double _lastMoveAt = 0;
    int _boost = 0;            // which in-battle boost the next offer takes
    double _summarySince = -1; // when the draw summary came up (it takes taps after a moment)
    std::unique_ptr<AiLobbySpender> _spender;
};

}  // namespace app
