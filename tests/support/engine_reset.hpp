#pragma once
// The engine as a fresh process has it: no scenes, objects, routines, queued main-thread work or
// templates; time at zero; no pointer, touch or UI capture; the default sky, quality and screen;
// an empty physics world; the built-in renderer and audio device; in-memory prefs; the machine's
// data folder and clock; empty asset caches. A test that installs anything engine-wide gets it
// taken back here, so no test sees what the one before it left.
namespace test_support {

void ResetEngine();

// What a new process on the same phone starts from, mid-test: ResetEngine but for what the phone
// keeps (the prefs store, the data folder, the clock, the screen and the installed renderer and
// audio device) and the game time, which the running application goes on counting.
void RestartEngine();

}  // namespace test_support
