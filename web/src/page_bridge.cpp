// What the page's script may ask of the running game: the test driver plays scripts through real
// pointer events on the canvas and needs to know where a button is, which scene is up and how much
// game time went by; the page measures the time to the first battle frame. Strings returned stay
// valid until the next call.
#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/automation/tap_target.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/io/prefs.hpp"
#include "game/debug/debug_actions.hpp"

namespace {
std::string g_answer;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE double sb_web_time() { return engine::Time::time(); }

EMSCRIPTEN_KEEPALIVE long sb_web_frame() { return static_cast<long>(engine::Time::frameCount()); }

EMSCRIPTEN_KEEPALIVE const char* sb_web_scene() {
    g_answer = engine::SceneManager::GetActiveScene().name();
    return g_answer.c_str();
}

// "x y" in viewport units (y up) for the element at `path`, or "!" and the reason it cannot be
// clicked.
EMSCRIPTEN_KEEPALIVE const char* sb_web_locate(const char* path) {
    engine::GameObject* target = engine::GameObject::Find(path);
    std::string why = "no element at '" + std::string(path) + "'";
    if (target) {
        if (auto at = app::LocateTap(*target, why)) {
            g_answer = std::to_string(at->x) + " " + std::to_string(at->y);
            return g_answer.c_str();
        }
    }
    g_answer = "!" + why;
    return g_answer.c_str();
}

// Runs a debug action with its value as JSON text; "" when it ran, else the reason it did not.
EMSCRIPTEN_KEEPALIVE const char* sb_web_debug(const char* action, const char* valueJson) {
    nlohmann::json value = nlohmann::json::parse(valueJson, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        g_answer = "the value is not JSON";
        return g_answer.c_str();
    }
    std::string why;
    g_answer = orvane::debug::RunDebugAction(action, value, why) ? std::string() : (why.empty() ? "refused" : why);
    return g_answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int sb_web_pref_int(const char* key, int fallback) { return engine::Prefs::GetInt(key, fallback); }

}  // extern "C"
