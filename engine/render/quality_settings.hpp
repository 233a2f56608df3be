#pragma once
// Frame pacing switches a game sets once and the window applies. vSyncCount 0 lets the game's own
// target frame rate pace the frames; 1 waits for every vertical blank (the window's default
// until the game says otherwise).
namespace engine {

class QualitySettings {
public:
    static int vSyncCount();
    static void SetVSyncCount(int count);  // 0 or 1; anything else is taken as 1
    static void Reset();
};

}  // namespace engine
