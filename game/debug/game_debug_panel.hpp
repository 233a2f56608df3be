#pragma once
// The debug panel's screen, built in code: the window with its buttons and
// switches, and the battle section.
namespace orvane::debug {

class GameDebug;

// Names of the panel's objects, for scripts and tests ("GameDebug/DebugWindow/Close").
struct DebugPanelNames {
    static constexpr const char* kRoot = "GameDebug";
    static constexpr const char* kWindow = "DebugWindow";
    static constexpr const char* kBattle = "DebugGamePlayWindow";
};

GameDebug& BuildDebugPanel();

}  // namespace orvane::debug
