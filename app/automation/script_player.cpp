/*
 * Script text becomes a list of checked steps before anything runs, and the steps are then played
 * from the frame-start callback. Parse reads one JSON object per line through LineReader and gives
 * up at the first bad line, so playback can rely on the members each action needs. Attach connects
 * the player to the application and to the trace records. From then on Tick finishes whatever
 * gesture or wait is under way and hands the next step to Begin. A phase, the index of the next
 * step and the current wait's fields carry the state from frame to frame.
 */
#include "app/automation/script_player.hpp"

#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "engine/app/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/io/json_reader.hpp"
#include "engine/io/trace.hpp"

namespace app {
namespace {
using Json = nlohmann::json;

// The members each action takes besides "do" and "at".
const std::map<std::string, std::set<std::string>, std::less<>> kMembers = {
    {"down", {"x", "y"}},           {"move", {"x", "y"}},          {"up", {"x", "y"}},
    {"tap", {"x", "y"}},            {"drag", {"from", "to", "hold"}}, {"click", {"path", "name"}},
    {"debug", {"action", "value"}}, {"wait", {"seconds"}},          {"wait_scene", {"name", "timeout"}},
    {"wait_event", {"name", "timeout"}}, {"screenshot", {"file"}},  {"quit", {"code"}}};

// Points may lie up to half a viewport outside the screen, so a drag can start or end beyond an
// edge: -0.2 is accepted, 1.6 is refused.
constexpr double kViewportLo = -0.5, kViewportHi = 1.5;
constexpr double kLongest = 7 * 86400.0;  // no wait or time in a script is longer than a week

// A script's own words in a message, kept to a readable length.
std::string Quoted(std::string_view text) {
    // The cut is at 40 bytes: a text of 40 is quoted whole, one of 41 loses its last byte and
    // gains three dots.
    return "\"" + std::string(text.substr(0, 40)) + (text.size() > 40 ? "...\"" : "\"");
}

// Reads the members of one line; the first problem wins and is kept in `why`.
class LineReader {
public:
    // Only a reference to the line is kept, so the parsed object must outlive the reader.
    LineReader(const Json& line, std::string action) : _j(line), _action(std::move(action)) {}

    bool has(const char* key) const { return _j.contains(key); }
    const std::string& why() const { return _why; }
    bool ok() const { return _why.empty(); }

    // Later problems are dropped, so callers can read several members in a row and test ok() once
    // at the end.
    void Fail(const std::string& why) {
        if (_why.empty()) _why = why;
    }

    // On failure the result is only a filler (lo, or the value out of range); it must not be used
    // unless ok() still holds.
    double Number(const char* key, double lo, double hi, const std::string& meaning) {
        auto it = _j.find(key);
        if (it == _j.end() || !it->is_number()) {
            Fail(fmt::format("{} needs \"{}\": {}", _action, key, meaning));
            return lo;
        }
        const double v = it->get<double>();
        // Written as a negated "inside the range" test, because a NaN fails both comparisons and
        // is refused as well.
        if (!(v >= lo && v <= hi)) Fail(fmt::format("{} \"{}\" is {}", _action, key, meaning));
        return v;
    }

    // A wrong shape gives none, but a point out of range is still returned with the failure
    // recorded, so the caller has to check ok() too.
    std::optional<engine::Vector2> Point(const char* key) {
        auto it = _j.find(key);
        if (it == _j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            Fail(fmt::format("{} needs \"{}\": [x, y] in viewport units", _action, key));
            return std::nullopt;
        }
        const double x = (*it)[0].get<double>(), y = (*it)[1].get<double>();
        if (!InViewport(x, y)) Fail(fmt::format("{} \"{}\" is [x, y] in viewport units, about 0 to 1", _action, key));
        return engine::Vector2(static_cast<float>(x), static_cast<float>(y));
    }

    std::optional<engine::Vector2> XY() {
        // The has() tests come first because indexing a const JSON object with a missing key is
        // undefined.
        if (!has("x") || !has("y") || !_j["x"].is_number() || !_j["y"].is_number()) {
            Fail(_action + " needs numbers \"x\" and \"y\" (viewport units)");
            return std::nullopt;
        }
        const double x = _j["x"].get<double>(), y = _j["y"].get<double>();
        if (!InViewport(x, y)) Fail(_action + " \"x\" and \"y\" are viewport units, about 0 to 1");
        return engine::Vector2(static_cast<float>(x), static_cast<float>(y));
    }

    std::string Text(const char* key, const std::string& meaning) {
        auto it = _j.find(key);
        if (it == _j.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
            Fail(fmt::format("{} needs \"{}\": {}", _action, key, meaning));
            return {};
        }
        return it->get<std::string>();
    }

private:
    static bool InViewport(double x, double y) {
        return x >= kViewportLo && x <= kViewportHi && y >= kViewportLo && y <= kViewportHi;
    }
    const Json& _j;
    std::string _action;
    std::string _why;
};
}  // namespace

std::optional<ScriptPlayer> ScriptPlayer::Load(const std::filesystem::path& file, std::string& error,
                                               const DebugCheck& checkDebug) {
    auto text = engine::JsonReader::ReadText(file, engine::JsonLimits{}.maxBytes, error);
    if (!text) {
        // An empty error after a failed read is taken to mean that there is no such file; other
        // failures keep the reader's own message.
        if (error.empty()) error = "cannot read the script " + file.string() + ": it does not exist";
        return std::nullopt;
    }
    return Parse(*text, error, checkDebug);
}

// An empty text, or one with only blank and comment lines, gives a valid player with no steps,
// which counts as finished at once.
std::optional<ScriptPlayer> ScriptPlayer::Parse(const std::string& text, std::string& error,
                                                const DebugCheck& checkDebug) {
    ScriptPlayer p;
    std::istringstream in(text);
    std::string lineText;
    int line = 0;
    while (std::getline(in, lineText)) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in the file.
        ++line;
        auto first = lineText.find_first_not_of(" \t\r");
        if (first == std::string::npos || lineText[first] == '#') continue;
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(line) + ": " + why;
            return std::nullopt;
        };
        std::string parseError;
        // A line is one small object; a deeply nested one is a mistake, and copying it recurses.
        std::optional<Json> parsed = engine::JsonReader::Parse(lineText, "line", parseError, {.maxDepth = 16});
        if (!parsed || !parsed->is_object()) return bad(parsed ? "not a JSON object" : "not a JSON object (" + parseError + ")");
        const Json& j = *parsed;
        auto doIt = j.find("do");
        if (doIt == j.end() || !doIt->is_string() || doIt->get_ref<const std::string&>().empty())
            return bad("needs \"do\": the action");
        const std::string action = doIt->get<std::string>();
        auto members = kMembers.find(action);
        if (members == kMembers.end()) return bad("unknown action " + Quoted(action));
        for (auto& [key, value] : j.items())
            if (key != "do" && key != "at" && !members->second.count(key))
                return bad(action + " takes no member " + Quoted(key));

        Step s;
        s.line = line;
        s.action = action;
        LineReader r(j, action);
        if (r.has("at")) {
            if (!j["at"].is_number() || !(j["at"].get<double>() >= 0 && j["at"].get<double>() <= kLongest))
                return bad("\"at\" is a game time in seconds >= 0");
            s.at = j["at"].get<double>();
        }
        // "up" may leave out both coordinates and then releases wherever the pointer is. With just
        // one of them it goes through XY, which refuses it.
        if (action == "down" || action == "move" || action == "tap" || (action == "up" && (r.has("x") || r.has("y")))) {
            s.point = r.XY();
        } else if (action == "drag") {
            if (auto from = r.Point("from")) s.from = *from;
            if (auto to = r.Point("to")) s.to = *to;
            // Without "hold" the step keeps its default of 0.3 seconds. A hold of 0 is allowed and
            // releases at the next tick.
            if (r.has("hold")) s.hold = r.Number("hold", 0, 60, "seconds from 0 to 60");
        } else if (action == "click") {
            // The two flags are equal when both members are present or both are missing, so one
            // test refuses both mistakes.
            if (r.has("path") == r.has("name")) r.Fail("click needs \"path\" (or \"name\") of a UI element, one of them");
            else s.text = r.has("path") ? r.Text("path", "a UI element's object path") : r.Text("name", "a UI element's name");
        } else if (action == "debug") {
            s.text = r.Text("action", "the debug action's name");
            if (r.has("value")) s.value = j["value"];
            std::string why;
            // The check runs only once the name has been read properly, and an empty checkDebug
            // leaves the action unchecked until it is run.
            if (r.ok() && checkDebug && !checkDebug(s.text, s.value, why)) r.Fail("debug " + why);
        } else if (action == "wait") {
            s.seconds = r.Number("seconds", 0, kLongest, "seconds >= 0");
        } else if (action == "wait_scene" || action == "wait_event") {
            s.text = r.Text("name", action == "wait_scene" ? "the scene's name" : "the event's name");
            // A timeout is at least a millisecond, and 600 seconds when left out. It must not be
            // zero, since Tick reads a zero deadline as "no time limit".
            s.seconds = r.has("timeout") ? r.Number("timeout", 1e-3, kLongest, "seconds > 0") : 600.0;
        } else if (action == "screenshot") {
            s.text = r.Text("file", "the PNG file to write");
        } else if (action == "quit") {
            // An exit status is 0 to 255; anything else would reach the shell as something else.
            if (r.has("code")) {
                // The range is tested on the double before the conversion to int, so a huge whole
                // number is refused rather than wrapped into range.
                if (!j["code"].is_number_integer() || j["code"].get<double>() < 0 || j["code"].get<double>() > 255)
                    r.Fail("quit \"code\" is a whole number from 0 to 255");
                else
                    s.code = j["code"].get<int>();
            }
        }
        // One test covers every branch above; a step holding filler values never gets into the
        // list.
        if (!r.ok()) return bad(r.why());
        p._steps.push_back(std::move(s));
    }
    return p;
}

// Both callbacks capture this, so the player must stay at the same address, neither moved nor
// destroyed, for as long as they can fire. Move it out of the optional that Parse returns before
// attaching it.
void ScriptPlayer::Attach(engine::Application& app, Hooks hooks) {
    _app = &app;
    _hooks = std::move(hooks);
    app.onFrameStart.Add([this] { Tick(); });
    engine::Trace::onRecord().Add([this](const nlohmann::json& r) {
        // Records count only while an event is being awaited; one that came before the wait began
        // is not remembered.
        if (_waitEvent.empty()) return;
        std::string type = r.value("type", "");
        std::string ev = r.contains("event") && r["event"].is_string() ? r["event"].get<std::string>() : "";
        if (type == _waitEvent || ev == _waitEvent) _eventSeen = true;
    });
}

// Ends the run: with the phase idle and the index past the last step, finished() and failed() are
// both true, and the application is asked to quit with status 3.
void ScriptPlayer::Fail(const Step& s, const std::string& why) {
    engine::Log::Error("script line {}: {}", s.line, why);
    _failed = true;
    _phase = Phase::Idle;
    _next = _steps.size();
    if (_app) _app->Quit(3);
}

// Each pass of the loop either settles the current phase or starts one step. Steps that leave the
// pointer alone can follow one another within a frame, while a pointer action ends the frame so
// that the game sees each pointer state.
void ScriptPlayer::Tick() {
    const double now = engine::Time::time();
    for (;;) {
        // Tested on every pass, because Begin returns true even after a debug action or a
        // screenshot has failed.
        if (_failed) return;
        if (_phase == Phase::TapUp) {
            // The press was fed in an earlier tick; releasing where the pointer is now keeps the
            // tap in place.
            engine::Input::FeedPointer(false, engine::Input::pointerPosition());
            _phase = Phase::Idle;
            return;
        }
        if (_phase == Phase::Dragging) {
            // The share of the hold time that has passed. With a hold of 0.4 begun at 10.0, at
            // 10.1 k is 0.25, so a drag from x 0.2 to x 0.6 stands at 0.3.
            double k = _dragHold > 0 ? (now - _dragStart) / _dragHold : 1.0;
            if (k >= 1.0) {
                // A frame seldom falls exactly on the end of the hold, so the pointer is put on
                // the target before it is released there.
                engine::Input::FeedPointerMove(_to);
                engine::Input::FeedPointer(false, _to);
                _phase = Phase::Idle;
                return;
            }
            engine::Input::FeedPointerMove(_from + (_to - _from) * static_cast<float>(k));
            return;
        }
        if (_phase == Phase::Waiting) {
            // The index of the waiting step is kept apart because _next already points beyond it;
            // a timeout needs its line number.
            const Step& s = _steps[static_cast<std::size_t>(_stepIndex)];
            bool done = false;
            if (!_waitScene.empty())
                done = engine::SceneManager::GetActiveScene().name() == _waitScene && !engine::SceneManager::loading();
            else if (!_waitEvent.empty())
                done = _eventSeen;
            else
                done = now >= _waitUntil;
            // The condition is looked at before the deadline, so a wait fulfilled in the very
            // frame it would expire still succeeds.
            if (!done && _deadline > 0 && now >= _deadline) {
                Fail(s, "timed out waiting for " + (_waitScene.empty() ? _waitEvent : _waitScene));
                return;
            }
            if (!done) return;
            // The names also tell which kind of wait is running. Left set, they would turn a later
            // plain wait into a wait for this scene or event.
            _waitScene.clear();
            _waitEvent.clear();
            _phase = Phase::Idle;
        }
        if (_next >= _steps.size()) return;
        const Step& s = _steps[_next];
        // "at" is an earliest time, not an appointment: a step whose time has already passed
        // starts at once.
        if (s.at && now < *s.at) return;
        if (s.action == "debug" && _hooks.debugReady && !_hooks.debugReady()) return;
        _stepIndex = static_cast<int>(_next);
        // Moved on before Begin, since a failure or "quit" inside it sets the index to the end.
        ++_next;
        if (!Begin(s)) return;  // a pointer action takes effect in this frame
    }
}

// Returns true when the next step may start in the same frame, false when the frame must end here.
// Parse guarantees a point for down, move and tap, so they read it without a test.
bool ScriptPlayer::Begin(const Step& s) {
    const double now = engine::Time::time();
    engine::Trace::Record("script", {{"line", s.line}, {"do", s.action}});
    if (s.action == "down") {
        engine::Input::FeedPointer(true, *s.point);
        return false;
    }
    if (s.action == "move") {
        engine::Input::FeedPointerMove(*s.point);
        return false;
    }
    if (s.action == "up") {
        engine::Input::FeedPointer(false, s.point.value_or(engine::Input::pointerPosition()));
        return false;
    }
    if (s.action == "tap") {
        engine::Input::FeedPointer(true, *s.point);
        _phase = Phase::TapUp;
        return false;
    }
    if (s.action == "drag") {
        _from = s.from;
        _to = s.to;
        _dragHold = s.hold;
        _dragStart = now;
        engine::Input::FeedPointer(true, _from);
        _phase = Phase::Dragging;
        return false;
    }
    if (s.action == "click") {
        engine::GameObject* target = engine::GameObject::Find(s.text);
        std::optional<engine::Vector2> at;
        // Without a locate hook no position is found, and the click fails like one on a missing
        // element.
        if (target && _hooks.locate) at = _hooks.locate(*target);
        if (!target || !at) {
            Fail(s, "no clickable element at '" + s.text + "'");
            return false;
        }
        engine::Input::FeedPointer(true, *at);
        _phase = Phase::TapUp;
        return false;
    }
    if (s.action == "debug") {
        std::string why;
        if (!_hooks.debug || !_hooks.debug(s.text, s.value, why))
            Fail(s, "debug action '" + s.text + "' failed: " + (why.empty() ? "not available" : why));
        return true;
    }
    if (s.action == "wait") {
        // The zero deadline switches off the timeout. Tick tests the wait again in this same
        // frame, so a wait of 0 seconds costs no frame.
        _waitUntil = now + s.seconds;
        _deadline = 0;
        _phase = Phase::Waiting;
        return true;
    }
    if (s.action == "wait_scene" || s.action == "wait_event") {
        (s.action == "wait_scene" ? _waitScene : _waitEvent) = s.text;
        // Forgets an event seen by an earlier wait; otherwise this one would end immediately.
        _eventSeen = false;
        _deadline = now + s.seconds;
        _phase = Phase::Waiting;
        return true;
    }
    if (s.action == "screenshot") {
        if (!_hooks.screenshot || !_hooks.screenshot(s.text)) Fail(s, "could not write the screenshot " + s.text);
        return true;
    }
    if (s.action == "quit") {
        if (_app) _app->Quit(s.code);
        // Steps after "quit" are dropped, even if the application runs on for a few frames.
        _next = _steps.size();
        return false;
    }
    // Not reached by a parsed script, as every action in kMembers is handled above.
    return true;
}

}  // namespace app
