#pragma once
// The game as a fresh process has it: every manager's statics, every event list and every hook
// back at process start. This is the one list; a test fixture calls it (after ResetEngine, once
// prefs and the data folder are in place) instead of naming managers itself, so a manager added
// to the game is added here once and no fixture can forget it.
namespace test_support {

void ResetGame();

}  // namespace test_support
