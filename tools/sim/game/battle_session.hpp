#pragma once
// One battle of the game in this process, frame by frame: a fresh engine world (scenes, routines,
// time, physics, a silent audio device) seeded for the battle, the "GamePlay" scene built as the
// game builds it, with an AI controller on the player's fighter as on every opponent's.
// The simulator plays whole battles with it; the benchmarks step it themselves to look inside a
// frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "tools/sim/battle_runner.hpp"
#include "tools/sim/game/knock_out_recorder.hpp"

namespace engine {
class Application;
class Scene;
class NullAudioSystem;
}  // namespace engine

namespace gameplay {
class GamePlay;
class Player;
}  // namespace gameplay

namespace sim {

class BattleSession {
public:
    // The game's own frame: 60 frames a second (the physics keeps its fixed 50 steps).
    static constexpr float kFrame = 1.0f / 60.0f;
    // Set-up, the pre-start second and the countdown take 4.5 s; a battle not released by then
    // is broken, not slow.
    static constexpr float kReleaseDeadline = 30;

    // Everything an earlier battle left behind goes first, so a battle's numbers depend on its
    // seed alone and not on what this process played before.
    explicit BattleSession(std::uint64_t seed);
    ~BattleSession();
    BattleSession(const BattleSession&) = delete;
    BattleSession& operator=(const BattleSession&) = delete;

    // The profile of a league battle: a fresh one at the battle's league, rank and levels, with a
    // kit drawn from the session's randomness, and the ranked battle's parameters.
    static void SetUpLeagueProfile(const BattleSpec& spec);

    // Loads the battle scene (it is built at the end of the next frame). `hud` builds the battle's
    // interface; none: the headless stand-in, which is all the simulator needs.
    void Load(std::function<void(engine::Scene&)> hud = {});

    enum class State { Starting, Playing, Over, Capped, Broken };
    // One frame. `capSeconds` of game time after the release without a winner ends it as capped.
    State Step(float capSeconds);
    State state() const { return _state; }

    engine::Application& app() { return *_app; }
    gameplay::GamePlay* battle() const;
    float releasedAt() const { return _releasedAt; }

    // What the battle came to, for battle number `index`. Ends the session's watching.
    BattleResult Result(int index, std::uint64_t seed);

private:
    void Release(gameplay::GamePlay& battle);
    std::string StuckPicture(gameplay::GamePlay& battle) const;

    std::unique_ptr<engine::Application> _app;
    std::unique_ptr<engine::NullAudioSystem> _audio;
    KnockOutRecorder _recorder;
    std::vector<engine::Ref<gameplay::Player>> _fighters;
    State _state = State::Starting;
    float _releasedAt = 0;
    long _frames = 0;
    std::string _note;
    std::string _firstError;
    std::uint64_t _errorToken = 0;
};

}  // namespace sim
