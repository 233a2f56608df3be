#pragma once
// Plays a script: JSON lines, one timed action each, run in order. A line may carry "at" (do not
// start before this game time). Actions ("do"):
//   down / move / up    {"x": 0.5, "y": 0.3}             the primary pointer, viewport units
//   tap                 {"x": .., "y": ..}                down this frame, up the next
//   drag                {"from": [x, y], "to": [x, y], "hold": 0.4}   press, move there, release
//   click               {"path": "Canvas/Popup/OK"}       a UI element by object path or unique name
//   debug               {"action": "coins", "value": 500} a debug action of the game
//   wait                {"seconds": 2}                    game time
//   wait_scene          {"name": "GamePlay", "timeout": 60}
//   wait_event          {"name": "game_over", "timeout": 300}   a trace record type or hub event
//   screenshot          {"file": "shot.png"}
//   quit                {"code": 0}
// The whole file is checked before the run: every member of every line, its type and its range; a
// malformed line, or a member an action does not take, stops it with the line number and the
// reason. Debug actions wait until the game has loaded its saved progress. A click on an element
// that cannot be found, or a wait that times out, fails the run.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Application;
class GameObject;
}  // namespace engine

namespace app {

class ScriptPlayer {
public:
    struct Hooks {
        // The element's centre in viewport units, or none when it cannot be clicked.
        std::function<std::optional<engine::Vector2>(engine::GameObject&)> locate;
        std::function<bool(const std::filesystem::path&)> screenshot;
        // Runs a debug action; false with a reason when the action is unknown or refused.
        std::function<bool(const std::string& action, const nlohmann::json& value, std::string& why)> debug;
        // Whether debug actions may run yet; until then the script waits at the debug line.
        std::function<bool()> debugReady;
    };
    // Whether a debug action exists and takes the value, checked before the run starts.
    using DebugCheck = std::function<bool(const std::string& action, const nlohmann::json& value, std::string& why)>;

    // Reads and checks the script; on a bad line returns none with `error` set.
    static std::optional<ScriptPlayer> Load(const std::filesystem::path& file, std::string& error,
                                            const DebugCheck& checkDebug = {});
    static std::optional<ScriptPlayer> Parse(const std::string& text, std::string& error,
                                             const DebugCheck& checkDebug = {});

    void Attach(engine::Application& app, Hooks hooks);
    bool finished() const { return _next >= _steps.size() && _phase == Phase::Idle; }
    bool failed() const { return _failed; }

private:
    // One checked line: only the members its action uses, with their types settled.
    struct Step {
        int line = 0;
        std::string action;
        std::optional<double> at;
        std::optional<engine::Vector2> point;  // down, move, up, tap
        engine::Vector2 from{0}, to{0};         // drag
        double hold = 0.3;                      // drag
        std::string text;                       // click path or name, debug action, wait name, screenshot file
        nlohmann::json value;                   // debug
        double seconds = 0;                     // wait; timeout of wait_scene / wait_event
        int code = 0;                           // quit
    };
    enum class Phase { Idle, Waiting, Dragging, TapUp };

    void Tick();
    bool Begin(const Step& s);
    void Fail(const Step& s, const std::string& why);

    std::vector<Step> _steps;
    std::size_t _next = 0;
    Phase _phase = Phase::Idle;
    engine::Application* _app = nullptr;
    Hooks _hooks;
    bool _failed = false;
    // current wait / drag state
    double _waitUntil = 0;
    double _deadline = 0;
    std::string _waitScene;
    std::string _waitEvent;
    bool _eventSeen = false;
    engine::Vector2 _from{0}, _to{0};
    double _dragStart = 0, _dragHold = 0;
    int _stepIndex = -1;
};

}  // namespace app
