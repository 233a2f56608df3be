/*
 * Builds the profile screen and runs it through being switched on and off. Build creates the
 * widgets and stores references to them; Show and OnClose merely toggle the object, so the real
 * work hangs on OnEnable and OnDisable. Enabling hides the lobby's fighter, creates the avatar
 * boxes the first time, fills in the figures and subscribes to coin and avatar changes. Disabling
 * undoes the subscriptions, brings the fighter back, saves the name and then raises onClosed.
 */
#include "game/lobby/ui_player_info_screen.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/fighter/player_control.hpp"
#include "game/hud/hud_art.hpp"
#include "game/lobby/game_lobby.hpp"
#include "game/lobby/player_name_filter.hpp"
#include "game/lobby/ui_avatar_selection_box.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

namespace {
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// Width of the content column. The panel is 30 wider, which leaves 15 on each side.
constexpr float kWidth = 940;
constexpr float kGap = 14;

// Dereferences without a check, so the component's object must already have a RectTransform.
engine::RectTransform& RectOf(engine::Component& c) { return *c.GetComponent<engine::RectTransform>(); }

// A stat: its caption above, its value below, in a dark tile.
engine::Text& StatTile(const char* name, Transform& parent, const char* caption, Vector2 at) {
    // The 452 width is repeated in Build, where the column offsets are worked out from it; change
    // both together.
    auto& tile = UIStyle::PanelImage(name, parent, UIStyle::kPanelDark, {452, 96});
    UIStyle::Place(tile.rectTransform(), {0.5f, 1}, at, {0.5f, 1});
    tile.raycastTarget = false;
    auto& cap = UIStyle::Label("Caption", tile.transform(), caption, UIStyle::kSmall * 0.85f, UIStyle::kTextMuted, true,
                               engine::TextAnchor::MiddleLeft, {250, 80});
    UIStyle::Place(cap.rectTransform(), {0, 0.5f}, {24, 0}, {0, 0.5f});
    cap.raycastTarget = false;
    auto& value = UIStyle::Label("Value", tile.transform(), "", UIStyle::kBody, UIStyle::kText, true,
                                 engine::TextAnchor::MiddleRight, {200, 80});
    UIStyle::Place(value.rectTransform(), {1, 0.5f}, {-24, 0}, {1, 0.5f});
    // Lets a long number shrink to size 24 instead of running out of its 200-wide box.
    value.SetAutoSize(true, 24, UIStyle::kBody);
    value.raycastTarget = false;
    return value;
}
}  // namespace

// Activating the object is what triggers OnEnable, and with it the refill of the whole screen.
void UI_PlayerInfoScreen::Show() { gameObject().SetActive(true); }

// Saving and notifying happen in OnDisable, so they also take place when something else switches
// the screen off.
void UI_PlayerInfoScreen::OnClose() { gameObject().SetActive(false); }

void UI_PlayerInfoScreen::OnEnable() {
    if (!_pcontrolFound) {
        // Set before the lookup, so the search happens once even if it finds no fighter.
        _pcontrolFound = true;
        _pcontrol = GameLobby::Instance && GameLobby::Instance->playerControl()
                        ? GameLobby::Instance->playerControl()
                        : GameObject::FindObjectOfType<PlayerControl>(true);
    }
    if (_pcontrol) {
        // The state is remembered before the fighter is switched off, so one that was already
        // hidden stays hidden after the screen closes.
        _pcontrolEnabled = _pcontrol->gameObject().activeSelf();
        _pcontrol->gameObject().SetActive(false);
    }
    // The boxes outlive a close; creating them again at each opening would stack duplicates in the
    // grid.
    if (!_inited) {
        _inited = true;
        CreateAvatarBoxes();
    }
    FillDetails();
    if (_avatarImage) HudArt::SetAvatar(_avatarImage.get(), PlayerInfo::avatarID());
    // The event below only reports later changes, so the current balance has to be written here
    // first.
    if (_txtCoins) _txtCoins->SetText(std::to_string(CoinManager::totalCoins()));
    // A zero token means not subscribed. The check keeps a second handler from being added, whose
    // token would overwrite the first and leave that one impossible to remove.
    if (!_coinToken)
        _coinToken = CoinManager::onCoinUpdated.Add([this](int total) {
            if (_txtCoins) _txtCoins->SetText(std::to_string(total));
        });
    // Until the shared avatar widget sits here, the big picture follows the choice itself.
    if (!_avatarToken)
        _avatarToken = PlayerInfo::event_OnAvatarChanged.Add([this](int id) {
            if (_avatarImage) HudArt::SetAvatar(_avatarImage.get(), id);
        });
}

void UI_PlayerInfoScreen::OnDisable() {
    // The handlers capture this screen's raw pointer, so they must not stay registered past it.
    // Zeroing the tokens lets the next OnEnable subscribe again.
    if (_avatarToken) PlayerInfo::event_OnAvatarChanged.Remove(_avatarToken);
    _avatarToken = 0;
    if (_coinToken) CoinManager::onCoinUpdated.Remove(_coinToken);
    _coinToken = 0;
    if (_pcontrol) _pcontrol->gameObject().SetActive(_pcontrolEnabled);
    // Saved before onClosed is raised, so a subscriber that reads the player's name gets the
    // edited one.
    SaveEdit();
    onClosed.Raise();
}

void UI_PlayerInfoScreen::CreateAvatarBoxes() {
    // A list that was filled beforehand is used as it is; only an empty one is loaded.
    if (_soAvatars.empty()) _soAvatars = SO_PlayerAvatar::LoadAll();
    if (!_boxGrid) return;
    const float stepX = UI_AvatarSelectionBox::kWidth + kGap;
    const float stepY = UI_AvatarSelectionBox::kHeight + kGap;
    for (std::size_t i = 0; i < _soAvatars.size(); ++i) {
        // The cell comes from the index, so a null entry leaves a gap in the grid instead of
        // shifting the boxes after it.
        if (!_soAvatars[i]) continue;
        auto& box = UI_AvatarSelectionBox::Create(*_boxGrid);
        // Fills row by row. With 5 columns, index 7 gives column 2 and row 1: two steps to the
        // right and one step down. The y offset is negative because the boxes are anchored to the
        // grid's top-left corner.
        const int col = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        UIStyle::Place(RectOf(box), {0, 1}, {col * stepX, -row * stepY}, {0, 1});
        box.SetSoAvatar(_soAvatars[i]);
    }
}

void UI_PlayerInfoScreen::FillDetails() {
    const std::string name = PlayerInfo::playerName();
    engine::Log::Info("PlayerInfo.playerName {}", name);
    // Filling the field is not an edit by the player, so change listeners are not notified.
    if (_inputName) _inputName->SetTextWithoutNotify(name);
    // Labels that are not set are skipped, so a partly built screen still fills what it has. Among
    // the values below, the win rate is shown with two decimals and the best damage is cut to a
    // whole number, not rounded: 1234.9 reads 1234.
    auto set = [](const engine::Ref<engine::Text>& t, const std::string& s) {
        if (t) t->SetText(s);
    };
    set(_txtLeague, RankManager::GetLeagueName() + " League");
    if (_leagueIcon) _leagueIcon->SetSprite(HudArt::LeagueIcon(RankManager::youLeague()));
    set(_txtRank, RankManager::GetYouRank());
    set(_txtRankPoint, "<sprite index=1>" + std::to_string(RankManager::youRankPoints));
    set(_txtWin, std::to_string(PlayerInfo::winCount()));
    set(_txtLose, std::to_string(PlayerInfo::loseCount()));
    set(_txtWinRate, fmt::format("{:.2f}", PlayerInfo::winRate()) + "%");
    set(_txtKill, std::to_string(PlayerInfo::killCount()));
    set(_txtHiDmg, std::to_string(static_cast<long long>(std::trunc(PlayerInfo::highestDamageDealt()))));
    set(_txtHiCombo, std::to_string(PlayerInfo::highestCombo()));
}

void UI_PlayerInfoScreen::SaveEdit() {
    if (!_inputName) return;
    const std::string typed = _inputName->text();
    const std::string name = PlayerNameFilter::Clean(typed);
    // If cleaning leaves nothing, the stored name is kept and put back into the field, so the
    // field never goes on showing a name that was not saved.
    if (name.empty()) {
        engine::Log::Info("[profile] the typed name has nothing to show; keeping \"{}\"", PlayerInfo::playerName());
        _inputName->SetTextWithoutNotify(PlayerInfo::playerName());
        return;
    }
    // Cleaning may have altered the text, so the field is corrected to match what is stored.
    if (name != typed) _inputName->SetTextWithoutNotify(name);
    PlayerInfo::SetPlayerName(name);
}

// Only lays out the widgets and wires the close button. Texts that depend on the player start
// empty and are filled in OnEnable. Most blocks hang from the panel's top edge, so a larger
// negative y means further down.
void UI_PlayerInfoScreen::Build(GameObject& root) {
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& screen = root.AddComponent<UI_PlayerInfoScreen>();
    // The close handler goes through this reference and tests it before use, instead of holding a
    // bare reference to the screen.
    engine::Ref<UI_PlayerInfoScreen> self = &screen;
    UIStyle::Backdrop(root.transform());

    auto& panel = UIStyle::PanelImage("Panel", root.transform(), UIStyle::kPanel, {kWidth + 30, 1670});
    // From the top, clear of the banner ad at the bottom.
    UIStyle::Place(panel.rectTransform(), {0.5f, 1}, {0, -40}, {0.5f, 1});
    Transform& p = panel.transform();

    auto& title = UIStyle::Label("Title", p, "PROFILE", UIStyle::kHeading, UIStyle::kGold, true,
                                 engine::TextAnchor::MiddleCenter, {500, 100});
    UIStyle::Place(title.rectTransform(), {0.5f, 1}, {0, -30}, {0.5f, 1});
    title.raycastTarget = false;
    // The balance, for the avatars sold for coins (the lobby's own panel is under the backdrop).
    auto& coins = UIStyle::PanelImage("Coins", p, UIStyle::kPanelDark, {250, 84});
    coins.SetSprite(UIStyle::Pill());
    UIStyle::Place(coins.rectTransform(), {0, 1}, {24, -38}, {0, 1});
    coins.raycastTarget = false;
    auto& coinIcon = UIStyle::Image("Icon", coins.transform(), engine::Color::white, HudArt::Coin(), {64, 64});
    UIStyle::Place(coinIcon.rectTransform(), {0, 0.5f}, {10, 0}, {0, 0.5f});
    coinIcon.raycastTarget = false;
    auto& balance = UIStyle::Label("TxtCoins", coins.transform(), "", UIStyle::kSmall, UIStyle::kGold, true,
                                   engine::TextAnchor::MiddleRight, {160, 70});
    UIStyle::Place(balance.rectTransform(), {1, 0.5f}, {-20, 0}, {1, 0.5f});
    balance.raycastTarget = false;
    screen._txtCoins = &balance;

    auto& close = UIStyle::Button("BtnClose", p, "X", UIStyle::kRed, {144, 144});
    // Replaces the button's usual sprite to make it round; its width and height are equal, so the
    // disc is not distorted.
    close.GetComponent<engine::UIImage>()->SetSprite(UIStyle::Disc());
    UIStyle::Place(RectOf(close), {1, 1}, {-20, -20}, {1, 1});
    close.onClick.Add([self] {
        if (self) self->OnClose();
    });

    // The picture and the name.
    auto& rim = UIStyle::Image("AvatarRim", p, UIStyle::kGold, UIStyle::Ring(), {200, 200});
    UIStyle::Place(rim.rectTransform(), {0, 1}, {40, -140}, {0, 1});
    rim.raycastTarget = false;
    auto& avatar = UIStyle::Image("AvatarImage", rim.transform(), engine::Color::white, UIStyle::Disc(), {176, 176});
    avatar.raycastTarget = false;
    screen._avatarImage = &avatar;

    auto& caption = UIStyle::Label("TxtNameCaption", p, "NAME", UIStyle::kSmall * 0.85f, UIStyle::kTextMuted, true,
                                   engine::TextAnchor::MiddleLeft, {620, 50});
    UIStyle::Place(caption.rectTransform(), {0, 1}, {270, -150}, {0, 1});
    caption.raycastTarget = false;
    // Unlike the tiles, this panel keeps its raycast target, because it is the surface the player
    // taps to start typing. The text and the placeholder on top of it give theirs up.
    auto& field = UIStyle::PanelImage("InputName", p, UIStyle::kPanelDark, {640, UIStyle::kMinTouch});
    UIStyle::Place(field.rectTransform(), {0, 1}, {270, -204}, {0, 1});
    auto& fieldText = UIStyle::Label("Text", field.transform(), "", UIStyle::kBody, UIStyle::kText, true,
                                     engine::TextAnchor::MiddleLeft, {600, 100});
    fieldText.rectTransform().Stretch({28, 0}, {-28, 0});
    // The player types this text, so markup in it has to appear as plain characters instead of
    // being applied as styling.
    fieldText.SetRichText(false);
    fieldText.raycastTarget = false;
    auto& placeholder = UIStyle::Label("Placeholder", field.transform(), "Your name", UIStyle::kBody, UIStyle::kTextMuted,
                                       false, engine::TextAnchor::MiddleLeft, {600, 100});
    placeholder.rectTransform().Stretch({28, 0}, {-28, 0});
    placeholder.raycastTarget = false;
    auto& input = field.gameObject().AddComponent<engine::InputField>();
    input.SetTargetGraphic(&field);
    input.SetTextComponent(&fieldText);
    input.SetPlaceholder(&placeholder);
    // Typing is capped at the length the name filter declares, so the two limits cannot drift
    // apart.
    input.SetCharacterLimit(PlayerNameFilter::kMaxLength);
    input.caretColor = UIStyle::kGold;
    screen._inputName = &input;

    // The league.
    auto& league = UIStyle::PanelImage("League", p, UIStyle::kPanelDark, {kWidth, 120});
    UIStyle::Place(league.rectTransform(), {0.5f, 1}, {0, -370}, {0.5f, 1});
    league.raycastTarget = false;
    auto& leagueIcon = UIStyle::Image("Icon", league.transform(), engine::Color::white, UIStyle::Disc(), {100, 100});
    UIStyle::Place(leagueIcon.rectTransform(), {0, 0.5f}, {20, 0}, {0, 0.5f});
    leagueIcon.raycastTarget = false;
    screen._leagueIcon = &leagueIcon;
    auto& leagueName = UIStyle::Label("TxtLeague", league.transform(), "", UIStyle::kBody, UIStyle::kGold, true,
                                      engine::TextAnchor::MiddleLeft, {420, 90});
    // The three texts share the 940 width without overlapping. The name spans 140 to 560 from the
    // left; the rank, 140 wide and 230 from the right edge, starts at 570; the points start at
    // 716, 6 after the rank ends.
    UIStyle::Place(leagueName.rectTransform(), {0, 0.5f}, {140, 0}, {0, 0.5f});
    leagueName.SetAutoSize(true, 28, UIStyle::kBody);
    leagueName.raycastTarget = false;
    screen._txtLeague = &leagueName;
    auto& rank = UIStyle::Label("TxtRank", league.transform(), "", UIStyle::kBody, UIStyle::kText, true,
                                engine::TextAnchor::MiddleCenter, {140, 90});
    UIStyle::Place(rank.rectTransform(), {1, 0.5f}, {-230, 0}, {1, 0.5f});
    rank.raycastTarget = false;
    screen._txtRank = &rank;
    auto& points = UIStyle::Label("TxtRankPoint", league.transform(), "", UIStyle::kBody, UIStyle::kText, true,
                                  engine::TextAnchor::MiddleRight, {200, 90});
    UIStyle::Place(points.rectTransform(), {1, 0.5f}, {-24, 0}, {1, 0.5f});
    points.raycastTarget = false;
    screen._txtRankPoint = &points;

    // The record: two columns of three.
    const float left = -(kWidth - 452) / 2;
    // With 940 and 452 the offsets are -244 and 244. The tiles then span -470 to -18 and 18 to
    // 470, flush with the league panel's edges and 36 apart.
    const float right = (kWidth - 452) / 2;
    // The rows step by 96, exactly a tile's height, so they touch. The last one ends at -798, just
    // above the avatar heading at -810.
    screen._txtWin = &StatTile("Wins", p, "WINS", {left, -510});
    screen._txtLose = &StatTile("Losses", p, "LOSSES", {right, -510});
    screen._txtWinRate = &StatTile("WinRate", p, "WIN RATE", {left, -606});
    screen._txtKill = &StatTile("KnockOuts", p, "KNOCK-OUTS", {right, -606});
    screen._txtHiDmg = &StatTile("BestDamage", p, "BEST DAMAGE", {left, -702});
    screen._txtHiCombo = &StatTile("BestCombo", p, "BEST COMBO", {right, -702});

    auto& avatarsTitle = UIStyle::Label("TxtAvatars", p, "AVATARS", UIStyle::kBody, UIStyle::kGold, true,
                                        engine::TextAnchor::MiddleLeft, {kWidth, 70});
    UIStyle::Place(avatarsTitle.rectTransform(), {0.5f, 1}, {0, -810}, {0.5f, 1});
    avatarsTitle.raycastTarget = false;

    auto& grid = GameObject::Create("AvatarGrid", &p);
    auto& gridRt = grid.AddComponent<engine::RectTransform>();
    // Nothing lays out the children automatically; CreateAvatarBoxes positions them with the same
    // gap. The size covers three rows of five boxes, with four gaps across and two down.
    gridRt.SetSizeDelta({kColumns * UI_AvatarSelectionBox::kWidth + (kColumns - 1) * kGap,
                         3 * UI_AvatarSelectionBox::kHeight + 2 * kGap});
    UIStyle::Place(gridRt, {0.5f, 1}, {0, -890}, {0.5f, 1});
    screen._boxGrid = &grid.transform();
}

}  // namespace gameplay
