/*
 * Builds the debug screen as a hierarchy: a canvas that carries the GameDebug component, a
 * full-screen window under it, and in the window one column of buttons and switches. PlaceRow
 * gives each control its slot, while Row and Switch add the look and, for Row, the click handler.
 * Handlers reach GameDebug through its static calls or its instance pointer, read at the time of
 * the click. BuildDebugPanel ends by giving GameDebug the objects it works on and hiding the
 * window.
 */
#include "game/debug/game_debug_panel.hpp"

#include <functional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/debug/game_debug.hpp"

namespace orvane::debug {
namespace {

// OnScreenLog sorts at 31000, so its lines stay visible over the open panel.
constexpr int kSortingOrder = 30000;  // over every screen of the game
constexpr float kRowHeight = 100;
constexpr float kRowWidth = 720;

engine::RectTransform& Rect(engine::Component& c) { return *c.GetComponent<engine::RectTransform>(); }

constexpr engine::Color kLabel{0.93f, 0.94f, 0.97f, 1};

// A row of the panel, counted from the top of its column.
void PlaceRow(engine::RectTransform& rt, int row, float top = 180) {
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({kRowWidth, kRowHeight - 16});
    // Offsets run down from the top edge, hence the minus signs. With the default top, row 0
    // starts at -180 and row 13 at -180 - 1300 = -1480; each row is 84 high, which leaves 16
    // before the next.
    rt.SetAnchoredPosition({0, -top - kRowHeight * static_cast<float>(row)});
}

engine::Button& Row(engine::Transform& parent, int row, const char* name, const char* label, std::function<void()> act) {
    engine::Button& b = engine::ui::CreateButton(name, parent, label);
    PlaceRow(Rect(b), row);
    if (auto* img = b.GetComponent<engine::UIImage>()) img->SetColor({0.22f, 0.25f, 0.32f, 1});
    // The builder's dark label would vanish on the panel's dark rows.
    if (engine::Transform* t = b.transform().Find("Text"))
        if (auto* text = t->GetComponent<engine::Text>()) text->SetColor(kLabel);
    b.onClick.Add(std::move(act));
    return b;
}

engine::Toggle& Switch(engine::Transform& parent, int row, const char* name, const char* label) {
    engine::UIImage& bg = engine::ui::CreateImage(name, parent, {0.22f, 0.25f, 0.32f, 1});
    PlaceRow(Rect(bg), row);
    // The row's background carries the toggle itself, with the box, the mark and the label as its
    // descendants.
    engine::Toggle& t = bg.gameObject().AddComponent<engine::Toggle>();
    engine::UIImage& box = engine::ui::CreateImage("Background", bg.transform(), {0.9f, 0.9f, 0.9f, 1});
    auto& boxRt = Rect(box);
    boxRt.SetAnchors({0, 0.5f}, {0, 0.5f});
    boxRt.SetSizeDelta({64, 64});
    boxRt.SetAnchoredPosition({60, 0});
    engine::UIImage& mark = engine::ui::CreateImage("Checkmark", box.transform(), {0.1f, 0.7f, 0.2f, 1});
    Rect(mark).SetSizeDelta({44, 44});
    t.SetGraphic(&mark);
    engine::Text& text = engine::ui::CreateText("Label", bg.transform(), label, 40);
    auto& textRt = Rect(text);
    engine::ui::Fill(textRt);
    // The left offset of 120 leaves room for the box beside the label.
    textRt.Stretch({120, 0}, {0, 0});
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    text.SetColor(kLabel);
    return t;
}
}  // namespace

GameDebug& BuildDebugPanel() {
    engine::Canvas& canvas = engine::ui::CreateCanvas(DebugPanelNames::kRoot, kSortingOrder);
    engine::Transform& root = canvas.transform();

    engine::UIImage& window = engine::ui::CreateImage(DebugPanelNames::kWindow, root, {0.05f, 0.06f, 0.09f, 0.92f});
    engine::ui::Fill(Rect(window));
    engine::Text& title = engine::ui::CreateText("Title", window.transform(), "Debug", 56);
    PlaceRow(Rect(title), 0, 70);
    title.SetAlignment(engine::TextAnchor::MiddleCenter);
    engine::Transform& w = window.transform();

    // This goes on the canvas object rather than the window, so hiding the window leaves
    // GameDebug's own object active.
    GameDebug& d = canvas.gameObject().AddComponent<GameDebug>();
    // CloseDebugWindow needs an object, so the handler tests the pointer and does nothing when it
    // is null.
    Row(w, 0, "Close", "Close", [] { if (GameDebug::instance) GameDebug::instance->CloseDebugWindow(); });
    Row(w, 1, "Coins1000", "+1000 coins", [] { GameDebug::GetCoins(1000); });
    Row(w, 2, "Coins100000", "+100000 coins", [] { GameDebug::GetCoins(100000); });
    Row(w, 3, "UnlockAllSkills", "Unlock all skills", [] { GameDebug::UnlockAllSkills(); });
    Row(w, 4, "DeletePlayerData", "Delete player data", [] { GameDebug::DeletePlayerData(); });
    Row(w, 5, "Lobby", "Lobby", [] { GameDebug::Lobby(); });
    Row(w, 6, "LeagueUp", "League up", [] { GameDebug::LeageUp(); });
    Row(w, 7, "RankUp", "Rank up (10 places)", [] { GameDebug::RankUp(); });
    Row(w, 8, "RankDown", "Rank down (10 places)", [] { GameDebug::RankDown(); });
    Row(w, 9, "LeagueRankReset", "Reset league and rank", [] { GameDebug::LeagueRankReset(); });
    Row(w, 10, "FastRank", "Fixed rank steps on / off", [] { GameDebug::FastRackToggle(); });
    engine::Toggle& log = Switch(w, 11, "ToggleDebugText", "On-screen log");
    log.onValueChanged.Add([](bool on) { if (GameDebug::instance) GameDebug::instance->ToggleDebugText(on); });
    engine::Toggle& ads = Switch(w, 12, "ToggleIntAd", "No interstitial ads");
    // The label is worded as a negative, yet the switch's state is passed on unchanged: true
    // arrives when "No interstitial ads" is switched on.
    ads.onValueChanged.Add([](bool on) { GameDebug::ToggleInterstitialAd(on); });

    // The battle section, shown while a battle runs.
    engine::RectTransform& battle = engine::ui::CreateRect(DebugPanelNames::kBattle, w);
    // Filling the window gives this group the window's own top edge, so rows 13 to 15 carry on the
    // column below the switches although they have another parent.
    engine::ui::Fill(battle);
    Row(battle.transform(), 13, "BattleGetGod", "Battle: god mode 30 s", [] { GameDebug::BattleGetGod(); });
    Row(battle.transform(), 14, "BattleWin", "Battle: win", [] { GameDebug::BattleWin(); });
    Row(battle.transform(), 15, "BattleLose", "Battle: lose", [] { GameDebug::BattleLose(); });

    d._debugWindow = &window.gameObject();
    d._debugGamePlayWindow = &battle.gameObject();
    d._toggleDebugText = &log;
    d._toggleIntAd = &ads;
    window.gameObject().SetActive(false);
    return d;
}

}  // namespace orvane::debug
