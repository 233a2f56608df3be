/*
 * Runs the debug panel's opening gesture, its switches and its shortcuts. Create assembles the
 * read-outs and the panel, Awake keeps a single instance, and Start applies the stored or forced
 * read-out setting. While the panel is closed, Update feeds corner presses to OnTap; while it is
 * open, Update keeps the battle section in step with the battle. The shortcuts are mostly static
 * and work on the game's managers, so scripts can call them without opening the panel.
 */
#include "game/debug/game_debug.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/battle/game_play.hpp"
#include "game/debug/fps_display.hpp"
#include "game/debug/game_debug_panel.hpp"
#include "game/debug/on_screen_log.hpp"
#include "game/fighter/player.hpp"
#include "game/flow/game_manager.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/progress/stat_manager.hpp"
#include "game/services/adz.hpp"

namespace orvane::debug {

using gameplay::RankManager;

GameDebug& GameDebug::Create() {
    if (instance) return *instance;
    // The read-outs first, so the panel finds the log to switch.
    if (!utilz::FPSDisplay::instance) utilz::FPSDisplay::Create();
    utilz::OnScreenLog& log = utilz::OnScreenLog::Create();
    GameDebug& d = BuildDebugPanel();
    // Linked after the panel is built, so Start must run later than this for ShowReadouts to reach
    // the log.
    d._debugText = &log.gameObject();
    return d;
}

void GameDebug::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void GameDebug::Start() {
    if (instance != this) return;
    // Read, never written here: a fresh install stores nothing and shows nothing.
    ShowReadouts(forceReadouts || engine::Prefs::GetInt(key_debugLogText, 0) == 1);
    // The switch's built state decides the flag here, replacing whatever was set before Start.
    if (_toggleIntAd) adz::Adz::noInterstitialAd = _toggleIntAd->isOn();
}

void GameDebug::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// --- opening ---------------------------------------------------------------------------------------

void GameDebug::OnTap() {
    const double now = engine::Time::realtimeSinceStartup();
    // Each tap is measured from the one before, not from the first: taps at 10.0, 10.4 and 10.8 s
    // open the panel, while 10.0, 10.4 and 11.0 leave the count at 1. Real time is used so that a
    // paused or slowed game does not stretch the window.
    count = count > 0 && now - lastTapTime <= kTapWindow ? count + 1 : 1;
    lastTapTime = now;
    if (count >= kTapsToOpen) {
        count = 0;
        OpenDebugWindow();
    }
}

void GameDebug::OpenDebugWindow() {
    if (auto* w = _debugWindow.get()) w->SetActive(true);
    // Set on opening as well as in Update, so the section is right from the moment the panel
    // shows.
    if (auto* b = _debugGamePlayWindow.get()) b->SetActive(IsBattleRunning());
}

void GameDebug::CloseDebugWindow() {
    if (auto* w = _debugWindow.get()) w->SetActive(false);
}

bool GameDebug::isOpen() const { return _debugWindow && _debugWindow->activeSelf(); }

bool GameDebug::IsBattleRunning() {
    gameplay::GamePlay* battle = gameplay::GamePlay::Instance;
    return battle && battle->isPlay() && !battle->isGameOver();
}

bool GameDebug::InTapCorner(engine::Vector2 screen) const {
    const auto* canvas = GetComponent<engine::Canvas>();
    // The corner is given in reference units and the press in pixels, hence the scale. At a factor
    // of 2 the side is 280 pixels, and on a screen 1920 high a press counts from y = 1640 up, as y
    // grows upward.
    const float side = kTapCorner * (canvas ? canvas->scaleFactor() : 1.0f);
    return screen.x <= side && screen.y >= static_cast<float>(engine::Screen::height()) - side;
}

void GameDebug::Update() {
    if (!isOpen()) {
        // Presses count only while the panel is closed, so using its buttons cannot build up taps.
        if (engine::Input::GetPointerDown() && InTapCorner(engine::Input::pointerScreenPosition())) OnTap();
        return;
    }
    if (auto* b = _debugGamePlayWindow.get()) {
        const bool running = IsBattleRunning();
        if (b->activeSelf() != running) b->SetActive(running);
    }
}

// --- switches ----------------------------------------------------------------------------------------

void GameDebug::ToggleDebugText(bool on) {
    ShowReadouts(on);
    // The choice is stored here and not in ShowReadouts, because Start also calls that one and
    // must not turn a forced or default state into a saved one.
    engine::Prefs::SetInt(key_debugLogText, on ? 1 : 0);
}

void GameDebug::ShowReadouts(bool on) {
    _readoutsShown = on;
    // The switch is moved without its change event, so showing the read-outs from code does not
    // come back as a user's toggle.
    if (auto* t = _toggleDebugText.get(); t && t->isOn() != on) t->SetIsOnWithoutNotify(on);
    if (auto* log = _debugText.get()) log->SetActive(on);
    // Hides the label's object, not the FPSDisplay component, which goes on measuring and has a
    // current rate when shown again.
    if (auto* fps = utilz::FPSDisplay::instance)
        if (engine::Text* text = fps->text()) text->gameObject().SetActive(on);
}

void GameDebug::ToggleInterstitialAd(bool noInterstitials) {
    // The flag is set before the panel is looked for, so the setting takes effect even with no
    // panel to update.
    adz::Adz::noInterstitialAd = noInterstitials;
    if (instance)
        if (auto* t = instance->_toggleIntAd.get(); t && t->isOn() != noInterstitials) t->SetIsOnWithoutNotify(noInterstitials);
}

void GameDebug::FastRackToggle() {
    RankManager::_fastRank = !RankManager::_fastRank;
    engine::Log::Info("[debug] fixed rank steps {}", RankManager::_fastRank ? "on" : "off");
}

// --- progress ----------------------------------------------------------------------------------------

void GameDebug::GetCoins(int amount) { gameplay::CoinManager::GetCoins(amount); }

void GameDebug::UnlockAllSkills() {
    gameplay::SkillManager::UnlockAllSkills();
    gameplay::SkillManager::Save();
}

void GameDebug::DeletePlayerData() {
    // Without a game manager the store, skills and ranks are cleared directly. Both branches go on
    // to the reloads below, which have to come after the wipe to read the empty store.
    if (auto* gm = gameplay::GameManager::Instance) {
        gm->DeletePlayerData();
    } else {
        engine::Log::Info("[gm] DeletePlayerData");
        engine::Prefs::DeleteAll();
        gameplay::SkillManager::ResetData();
        RankManager::ResetAll();
    }
    // Coins and stat levels live in memory and are written back on their next change; left as
    // they were, that change would put the wiped values back into the empty store.
    gameplay::CoinManager::Load();
    gameplay::StatManager::Load();
}

void GameDebug::Lobby() {
    // Done before the manager check, so a slowed or frozen clock is back to normal whether or not
    // the lobby can be reached.
    engine::Time::SetTimeScale(1);
    if (auto* gm = gameplay::GameManager::Instance)
        gm->GoToLobby();
    else
        engine::Log::Warning("[debug] no game manager: cannot go to the lobby");
}

// --- battle ------------------------------------------------------------------------------------------

bool GameDebug::BattleGetGod() {
    if (!IsBattleRunning()) return false;
    gameplay::Player* you = gameplay::GamePlay::Instance->YouPlayer();
    // A running battle may have no player object to protect; that counts as not done.
    if (!you) return false;
    you->GodMode(kGodSeconds);
    return true;
}

bool GameDebug::BattleWin() {
    if (!IsBattleRunning()) return false;
    gameplay::GamePlay::Instance->debug_win();
    return true;
}

bool GameDebug::BattleLose() {
    if (!IsBattleRunning()) return false;
    gameplay::GamePlay::Instance->debug_lose();
    return true;
}

// --- league and rank ---------------------------------------------------------------------------------

void GameDebug::LeageUp() {
    const int league = RankManager::youLeague();
    // From league 10 up nothing is changed or saved, and the trip to the lobby is skipped too.
    // From league 3 the player lands in league 4 at place 10 with 400 points.
    if (league > 9) return;
    RankManager::SetYouLeague(league + 1);
    RankManager::SetYouRank(10);
    RankManager::youRankPoints = 100 * (league + 1);
    RankManager::SaveData();
    Lobby();
}

void GameDebug::RankUp() {
    const int place = RankManager::youRank();
    // A smaller place is better, and 5 is the best this shortcut gives: 40 becomes 30 and 12
    // becomes 5. At 5 or better it returns without saving or leaving the screen. The points depend
    // on the league alone, so league 4 gives 500 at any place.
    if (place <= 5) return;
    RankManager::SetYouRank(std::max(place - 10, 5));
    RankManager::youRankPoints = 100 * (RankManager::youLeague() + 1);
    RankManager::SaveData();
    Lobby();
}

void GameDebug::RankDown() {
    const int place = RankManager::youRank();
    // The mirror of RankUp, with 100 as the worst place: 40 becomes 50 and 95 becomes 100, while a
    // player already at 100 stays on the current screen.
    if (place >= 100) return;
    RankManager::SetYouRank(std::min(place + 10, 100));
    RankManager::youRankPoints = 100 * (RankManager::youLeague() + 1);
    RankManager::SaveData();
    Lobby();
}

void GameDebug::LeagueRankReset() {
    RankManager::ResetAll();
    Lobby();
}

}  // namespace orvane::debug
