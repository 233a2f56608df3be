#pragma once
// The hidden debug panel for developers and testers: three quick taps in the top-left corner open
// it; the corner only watches presses, so the buttons under it still get their taps. It has shortcuts for coins, skills, wiping the profile, league and
// rank changes and going to the lobby, switches for the on-screen log and for interstitials, and,
// while a battle runs, a battle section (god mode, win, lose). The shortcuts work without the panel
// too: scripts reach them through RunDebugAction (debug_actions.hpp).
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace orvane::debug {

class GameDebug : public engine::Component {
public:
    static inline GameDebug* instance = nullptr;

    static constexpr const char* key_debugLogText = "debug_log_text";
    // The on-screen log and the frame rate are for developers: off until the panel's switch
    // stores 1 under the key, or forced on for a run (--debug) without touching what is stored.
    static inline bool forceReadouts = false;
    static constexpr double kTapWindow = 0.5;  // real seconds between taps
    static constexpr int kTapsToOpen = 3;
    // The side of the top-left square, in reference units, where presses count as taps. Nothing
    // there takes touches (the lobby's avatar and the screens' back buttons sit under it).
    static constexpr float kTapCorner = 140;
    static constexpr float kGodSeconds = 30;

    engine::Ref<engine::GameObject> _debugText;  // the on-screen log
    engine::Ref<engine::GameObject> _debugWindow;
    engine::Ref<engine::GameObject> _debugGamePlayWindow;
    engine::Ref<engine::Toggle> _toggleDebugText;
    engine::Ref<engine::Toggle> _toggleIntAd;
    int count = 0;
    double lastTapTime = 0;

    // The panel, the on-screen log and the frame-rate read-out, on canvases kept
    // across scene changes. Returns the existing one when there is one.
    static GameDebug& Create();

    void OnTap();
    // Whether a press at this screen pixel lands in the tap corner.
    bool InTapCorner(engine::Vector2 screen) const;
    void OpenDebugWindow();
    void CloseDebugWindow();
    bool isOpen() const;

    // The shortcuts. Those that change the rank go back to the lobby afterwards.
    void ToggleDebugText(bool on);
    bool readoutsShown() const { return _readoutsShown; }
    static void ToggleInterstitialAd(bool noInterstitials);
    static void FastRackToggle();
    static void GetCoins(int amount);
    static void UnlockAllSkills();
    static void DeletePlayerData();
    static void Lobby();
    // The battle section; false (and nothing done) when no battle is running.
    static bool BattleGetGod();
    static bool BattleWin();
    static bool BattleLose();
    static void LeageUp();
    static void RankUp();
    static void RankDown();
    static void LeagueRankReset();

    // A battle controller is there, playing, and not over.
    static bool IsBattleRunning();

protected:
    void ShowReadouts(bool on);
    bool _readoutsShown = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

};

}  // namespace orvane::debug
