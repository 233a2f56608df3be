#pragma once
// The AI player's hands: it answers every screen of the game the way a person would, by tapping a
// button through the UI raycast (an element that is hidden, inactive or covered cannot be
// tapped), never by calling the screen's handlers. What it taps depends on its policy:
//   decline  offers and ads declined, the plain reward claimed, on to the next battle;
//   accept   every rewarded ad offered watched: revive, rank protection, the wheel, god mode and
//            the in-battle boosts;
//   spend    as accept, and between battles it goes to the lobby to spend its coins on the stats,
//            skill and shop screens before it plays again.
// Decisions take a person's glance (a button must have been in view for a moment) and run on game
// time only (unscaled: a paused screen is still looked at), so a run with a fixed seed taps at the
// same frames every time.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {
class Application;
class GameObject;
}  // namespace engine

namespace app {

class AiScreenPlayer {
public:
    enum class Policy { Decline, Accept, Spend };
    static std::optional<Policy> ParsePolicy(std::string_view name);

    // Where a tap on the element lands (viewport units), or none when it cannot be tapped.
    using Locate = std::function<std::optional<engine::Vector2>(engine::GameObject&)>;

    AiScreenPlayer(Policy policy, Locate locate) : _policy(policy), _locate(std::move(locate)) {}

    void Attach(engine::Application& app);
    // One frame: releases the last tap, or looks at the screen and taps what the policy picks.
    void Tick();

    Policy policy() const { return _policy; }
    int taps() const { return _taps; }

    static constexpr double kGlance = 0.4;   // seconds a button is in view before it is tapped
    static constexpr double kBetween = 0.3;  // seconds after a tap before the next look

private:
    // A lobby screen the spending policy visits: its tab, and the buttons it presses there while
    // they can be pressed.
    struct SpendStep {
        const char* what;
        const char* tab;
        std::vector<const char*> actions;
    };
    enum class SpendPhase { Idle, Opening, Acting, Closing };

    engine::GameObject* Pick(std::string& label);
    engine::GameObject* PickSpend(std::string& label);
    // An interactable button whose object path ends with `suffix` and that a tap would reach.
    engine::GameObject* FindTappable(std::string_view suffix, std::string& label) const;
    bool AdMayClose(engine::GameObject& close) const;
    void Tap(engine::GameObject& target, const std::string& label);
    void Report(const std::string& line);  // once a run: a missing lobby screen is no news the next time

    Policy _policy;
    Locate _locate;
    bool _pressed = false;
    double _nextLook = 0;
    std::string _sighted;      // the element picked last look, and since when it is in view
    double _sightedAt = 0;
    std::string _lastTapped;   // a button that does nothing when tapped is given up after a few taps
    int _sameTaps = 0;
    int _taps = 0;
    int _boost = 0;            // which in-battle boost the next offer takes
    // spending in the lobby
    bool _spendDue = false;    // set when a battle's results are done, cleared once the lobby is visited
    std::size_t _spendStep = 0;
    SpendPhase _spendPhase = SpendPhase::Idle;
    int _spendActs = 0;
    std::set<std::string> _reported;
    std::function<void()> _onTap;  // what the picked tap moves on in the lobby visit
};

}  // namespace app
