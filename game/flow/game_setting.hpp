#pragma once
// The player's three switches (sound effects, music, vibration), kept in the preferences store as
// 1 (on) or 0 (off) and read on every access, so the settings screen and the players of sounds
// never disagree. Turning effects or music on or off reaches the live audio player at once.
#include <string_view>

namespace gameplay {

class GameSetting {
public:
    static constexpr std::string_view key_sfx = "game_setting_sfx";
    static constexpr std::string_view key_bgm = "game_setting_bgm";
    static constexpr std::string_view key_vibration = "game_setting_vibration";

    static int _sfx();
    static int _bgm();
    static int _vibration();

    static bool sfx() { return _sfx() == 1; }
    static void SetSfx(bool on);
    static bool bgm() { return _bgm() == 1; }
    static void SetBgm(bool on);
    static bool vibration() { return _vibration() == 1; }
    static void SetVibration(bool on);

    static int targetFrameRate();
    // The engine has no vertical sync of its own to switch off: the frame rate asked for here is
    // the one the frame loop paces itself to.
    static void SetTargetFrameRate(int fps);
};

}  // namespace gameplay
