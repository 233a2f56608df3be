#include "app/automation/script_player.hpp"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/app/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/io/trace.hpp"

namespace app {
namespace {
const std::set<std::string> kActions = {"down", "move", "up", "tap", "drag", "click", "debug", "wait",
                                        "wait_scene", "wait_event", "screenshot", "quit"};

bool IsNumber(const nlohmann::json& j, const char* key) { return j.contains(key) && j[key].is_number(); }
bool IsPoint(const nlohmann::json& j, const char* key) {
    return j.contains(key) && j[key].is_array() && j[key].size() == 2 && j[key][0].is_number() && j[key][1].is_number();
}
bool IsText(const nlohmann::json& j, const char* key) {
    return j.contains(key) && j[key].is_string() && !j[key].get<std::string>().empty();
}

// Why the line's arguments do not fit its action, or empty when they do.
std::string Check(const std::string& action, const nlohmann::json& a) {
    auto inViewport = [&](const char* kx, const char* ky) {
        double x = a[kx].get<double>(), y = a[ky].get<double>();
        return x >= -0.5 && x <= 1.5 && y >= -0.5 && y <= 1.5;
    };
    if (action == "down" || action == "move" || action == "tap") {
        if (!IsNumber(a, "x") || !IsNumber(a, "y")) return "needs numbers \"x\" and \"y\" (viewport units)";
        if (!inViewport("x", "y")) return "\"x\" and \"y\" are viewport units, about 0 to 1";
    } else if (action == "drag") {
        if (!IsPoint(a, "from") || !IsPoint(a, "to")) return "needs \"from\": [x, y] and \"to\": [x, y]";
        if (a.contains("hold") && (!a["hold"].is_number() || a["hold"].get<double>() < 0 || a["hold"].get<double>() > 60))
            return "\"hold\" is seconds from 0 to 60";
    } else if (action == "click") {
        if (!IsText(a, "path") && !IsText(a, "name")) return "needs \"path\" (or \"name\") of a UI element";
    } else if (action == "debug") {
        if (!IsText(a, "action")) return "needs \"action\"";
    } else if (action == "wait") {
        if (!IsNumber(a, "seconds") || a["seconds"].get<double>() < 0) return "needs \"seconds\" >= 0";
    } else if (action == "wait_scene" || action == "wait_event") {
        if (!IsText(a, "name")) return "needs \"name\"";
        if (a.contains("timeout") && (!a["timeout"].is_number() || a["timeout"].get<double>() <= 0))
            return "\"timeout\" is seconds > 0";
    } else if (action == "screenshot") {
        if (!IsText(a, "file")) return "needs \"file\"";
    } else if (action == "quit") {
        if (a.contains("code") && !a["code"].is_number_integer()) return "\"code\" is a whole number";
    }
    return {};
}
}  // namespace

std::optional<ScriptPlayer> ScriptPlayer::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the script " + file.string();
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), error);
}

std::optional<ScriptPlayer> ScriptPlayer::Parse(const std::string& text, std::string& error) {
    ScriptPlayer p;
    std::istringstream in(text);
    std::string lineText;
    int line = 0;
    while (std::getline(in, lineText)) {
        ++line;
        auto first = lineText.find_first_not_of(" \t\r");
        if (first == std::string::npos || lineText[first] == '#') continue;
        nlohmann::json j = nlohmann::json::parse(lineText, nullptr, false);
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(line) + ": " + why;
            return std::nullopt;
        };
        if (j.is_discarded() || !j.is_object()) return bad("not a JSON object");
        if (!IsText(j, "do")) return bad("needs \"do\": the action");
        std::string action = j["do"].get<std::string>();
        if (!kActions.count(action)) return bad("unknown action \"" + action + "\"");
        if (j.contains("at") && (!j["at"].is_number() || j["at"].get<double>() < 0))
            return bad("\"at\" is a game time in seconds >= 0");
        if (std::string why = Check(action, j); !why.empty()) return bad(action + " " + why);
        Step s;
        s.line = line;
        s.action = action;
        s.args = j;
        if (j.contains("at")) s.at = j["at"].get<double>();
        p._steps.push_back(std::move(s));
    }
    return p;
}

void ScriptPlayer::Attach(engine::Application& app, Hooks hooks) {
    _app = &app;
    _hooks = std::move(hooks);
    app.onFrameStart.Add([this] { Tick(); });
    engine::Trace::onRecord().Add([this](const nlohmann::json& r) {
        if (_waitEvent.empty()) return;
        std::string type = r.value("type", "");
        std::string ev = r.contains("event") && r["event"].is_string() ? r["event"].get<std::string>() : "";
        if (type == _waitEvent || ev == _waitEvent) _eventSeen = true;
    });
}

void ScriptPlayer::Fail(const Step& s, const std::string& why) {
    engine::Log::Error("script line {}: {}", s.line, why);
    _failed = true;
    _phase = Phase::Idle;
    _next = _steps.size();
    if (_app) _app->Quit(3);
}

void ScriptPlayer::Tick() {
    const double now = engine::Time::time();
    for (;;) {
        if (_failed) return;
        if (_phase == Phase::TapUp) {
            engine::Input::FeedPointer(false, engine::Input::pointerPosition());
            _phase = Phase::Idle;
            return;
        }
        if (_phase == Phase::Dragging) {
            double k = _dragHold > 0 ? (now - _dragStart) / _dragHold : 1.0;
            if (k >= 1.0) {
                engine::Input::FeedPointerMove(_to);
                engine::Input::FeedPointer(false, _to);
                _phase = Phase::Idle;
                return;
            }
            engine::Input::FeedPointerMove(_from + (_to - _from) * static_cast<float>(k));
            return;
        }
        if (_phase == Phase::Waiting) {
            const Step& s = _steps[static_cast<std::size_t>(_stepIndex)];
            bool done = false;
            if (!_waitScene.empty())
                done = engine::SceneManager::GetActiveScene().name() == _waitScene && !engine::SceneManager::loading();
            else if (!_waitEvent.empty())
                done = _eventSeen;
            else
                done = now >= _waitUntil;
            if (!done && _deadline > 0 && now >= _deadline) {
                Fail(s, "timed out waiting for " + (_waitScene.empty() ? _waitEvent : _waitScene));
                return;
            }
            if (!done) return;
            _waitScene.clear();
            _waitEvent.clear();
            _phase = Phase::Idle;
        }
        if (_next >= _steps.size()) return;
        const Step& s = _steps[_next];
        if (s.at && now < *s.at) return;
        _stepIndex = static_cast<int>(_next);
        ++_next;
        if (!Begin(s)) return;  // a pointer action takes effect in this frame
    }
}

bool ScriptPlayer::Begin(const Step& s) {
    const auto& a = s.args;
    const double now = engine::Time::time();
    engine::Trace::Record("script", {{"line", s.line}, {"do", s.action}});
    auto pt = [&](const char* kx, const char* ky) {
        return engine::Vector2(a[kx].get<float>(), a[ky].get<float>());
    };
    if (s.action == "down") {
        engine::Input::FeedPointer(true, pt("x", "y"));
        return false;
    }
    if (s.action == "move") {
        engine::Input::FeedPointerMove(pt("x", "y"));
        return false;
    }
    if (s.action == "up") {
        engine::Input::FeedPointer(false, a.contains("x") ? pt("x", "y") : engine::Input::pointerPosition());
        return false;
    }
    if (s.action == "tap") {
        engine::Input::FeedPointer(true, pt("x", "y"));
        _phase = Phase::TapUp;
        return false;
    }
    if (s.action == "drag") {
        _from = {a["from"][0].get<float>(), a["from"][1].get<float>()};
        _to = {a["to"][0].get<float>(), a["to"][1].get<float>()};
        _dragHold = a.value("hold", 0.3);
        _dragStart = now;
        engine::Input::FeedPointer(true, _from);
        _phase = Phase::Dragging;
        return false;
    }
    if (s.action == "click") {
        std::string path = a.contains("path") ? a["path"].get<std::string>() : a["name"].get<std::string>();
        engine::GameObject* target = engine::GameObject::Find(path);
        std::optional<engine::Vector2> at;
        if (target && _hooks.locate) at = _hooks.locate(*target);
        if (!target || !at) {
            Fail(s, "no clickable element at '" + path + "'");
            return false;
        }
        engine::Input::FeedPointer(true, *at);
        _phase = Phase::TapUp;
        return false;
    }
    if (s.action == "debug") {
        std::string why;
        if (!_hooks.debug || !_hooks.debug(a["action"].get<std::string>(), a.value("value", nlohmann::json()), why))
            Fail(s, "debug action '" + a["action"].get<std::string>() + "' failed: " + (why.empty() ? "not available" : why));
        return true;
    }
    if (s.action == "wait") {
        _waitUntil = now + a["seconds"].get<double>();
        _deadline = 0;
        _phase = Phase::Waiting;
        return true;
    }
    if (s.action == "wait_scene" || s.action == "wait_event") {
        (s.action == "wait_scene" ? _waitScene : _waitEvent) = a["name"].get<std::string>();
        _eventSeen = false;
        _deadline = now + a.value("timeout", 600.0);
        _phase = Phase::Waiting;
        return true;
    }
    if (s.action == "screenshot") {
        std::filesystem::path file = a["file"].get<std::string>();
        if (!_hooks.screenshot || !_hooks.screenshot(file)) Fail(s, "could not write the screenshot " + file.string());
        return true;
    }
    if (s.action == "quit") {
        if (_app) _app->Quit(a.value("code", 0));
        _next = _steps.size();
        return false;
    }
    return true;
}

}  // namespace app
