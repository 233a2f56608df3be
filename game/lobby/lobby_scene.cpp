/*
 * Assembles the lobby in a fixed order: templates, stage, dummy, fighter, interface, button
 * handlers and finally the controller. The interface builders record what they create in one
 * LobbyInterface, and Wire copies those pointers into the GameLobby component. The fighter
 * therefore has to exist before the skill buttons that point at it, and the interface before the
 * controller. A pointer stays null when its template is absent or lacks the expected component,
 * and that null is handed on to the controller. Taps find the controller through
 * GameLobby::Instance.
 */
#include "game/lobby/lobby_scene.hpp"

#include <string>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/audio/builtin_sounds.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/prefab.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphic_raycaster.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/battle/gameplay_scene.hpp"
#include "game/fighter/dummy_prefab.hpp"
#include "game/fighter/fighter_prefab.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_dummy.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/hud_names.hpp"
#include "game/hud/hud_prefabs.hpp"
#include "game/hud/ui_skill_button.hpp"
#include "game/lobby/game_lobby.hpp"
#include "game/lobby/lobby_names.hpp"
#include "game/lobby/lobby_placeholder_screen.hpp"
#include "game/lobby/lobby_shop.hpp"
#include "game/lobby/lobby_stage.hpp"
#include "game/lobby/ui_coin_get_effect.hpp"
#include "game/lobby/ui_coin_panel.hpp"
#include "game/lobby/ui_free_play_league_selection.hpp"
#include "game/lobby/ui_get_coin_popup.hpp"
#include "game/lobby/ui_league_display.hpp"
#include "game/lobby/ui_league_reward_popup.hpp"
#include "game/lobby/ui_player_info_screen.hpp"
#include "game/lobby/ui_text_you_name.hpp"
#include "game/lobby/ui_you_avatar_image.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/widgets/setting_screen.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

namespace {
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

constexpr const char* kStatsIcon = "UI Icons/stats";
constexpr const char* kSkillIcon = "UI Icons/skill";
constexpr const char* kShopIcon = "UI Icons/shop";
constexpr const char* kCalendarIcon = "UI Icons/calendar";

// Everything the controller is wired to, as the interface builder made it.
struct LobbyInterface {
    GameObject* topPanel = nullptr;
    GameObject* skillButtons = nullptr;
    GameObject* tabs = nullptr;
    GameObject* hpBars = nullptr;
    GameObject* godMode = nullptr;
    UI_SkillButton* skill0 = nullptr;
    UI_SkillButton* skill1 = nullptr;
    UI_SkillButton* skill2 = nullptr;
    // Null when the settings template makes nothing or its object carries no SettingScreen.
    SettingScreen* settings = nullptr;
    GameObject* stats = nullptr;
    GameObject* skill = nullptr;
    // The shop, profile and free-play fields hold the component, not the object, so each is null
    // when a placeholder panel stands in for the real screen.
    LobbyShop* shop = nullptr;
    UI_PlayerInfoScreen* profile = nullptr;
    UI_FreePlayLeagueSelection* freePlay = nullptr;
    // Both popups are null when no template is registered for them, because popups get no
    // placeholder.
    GameObject* dailyReward = nullptr;
    GameObject* loginBonus = nullptr;
    engine::Button* play = nullptr;
    engine::Button* freePlayButton = nullptr;
    engine::Button* statsTab = nullptr;
    engine::Button* skillTab = nullptr;
    engine::Button* shopTab = nullptr;
    engine::Button* avatar = nullptr;
    engine::Button* loginBonusButton = nullptr;
};

// Returns what follows the last slash, or the whole path when it has none: "UI/Shop" gives "Shop".
// The result is a view into the argument, so Screen copies it into a string for the object's name.
std::string_view LastPart(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A screen from its template, switched off until the lobby opens it; a placeholder panel when no
// module has registered one.
GameObject* Screen(const char* path, const char* title, Transform& parent) {
    // A registered template that yields null ends up with the placeholder too, so callers can use
    // the returned pointer without a null test.
    GameObject* go = engine::Prefabs::Has(path) ? engine::Instantiate(path, &parent) : nullptr;
    if (!go) {
        go = &GameObject::Create(std::string(LastPart(path)), &parent);
        LobbyPlaceholderScreen::Build(*go, title);
    }
    // Done for both branches, since the placeholder's own Build leaves the panel switched on.
    go->SetActive(false);
    return go;
}

// A popup the lobby switches on when something may be due; none without a registered template.
GameObject* Popup(const char* path, Transform& parent) {
    if (!engine::Prefabs::Has(path)) {
        // Logged as information, not as an error, because the lobby is meant to run without this
        // popup. Callers have to accept null.
        engine::Log::Info("[lobby] no template at \"{}\"; the lobby goes without it", path);
        return nullptr;
    }
    GameObject* go = engine::Instantiate(path, &parent);
    if (go) go->SetActive(false);
    return go;
}

// An invisible container stretched over its parent, so children can anchor to the parent's edges
// as if they were placed in it directly. It also lets a whole set be switched on or off through
// one object.
engine::RectTransform& Group(const char* name, Transform& parent) {
    auto& go = GameObject::Create(name, &parent);
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.Stretch();
    return rt;
}

// A tab: an icon over a short label, on a panel a thumb can hit.
engine::Button& Tab(const char* name, Transform& parent, const char* label, const char* icon, float x) {
    // The button's own label is left empty because the caption is a separate text below the icon.
    // Tabs are 290 wide and BuildBottom sets them 300 apart, which leaves a gap of 10 between
    // neighbours.
    auto& button = UIStyle::Button(name, parent, "", UIStyle::kPanelLight, {290, 190});
    UIStyle::Place(*button.GetComponent<engine::RectTransform>(), {0.5f, 0.5f}, {x, 0});
    auto& pic = UIStyle::Image("Icon", button.transform(), engine::Color::white, HudArt::Icon(icon), {104, 104});
    pic.rectTransform().SetAnchoredPosition({0, 26});
    // Neither the icon nor the caption takes raycasts, so a tap on them lands on the button
    // itself.
    pic.raycastTarget = false;
    auto& text = UIStyle::Label("Text", button.transform(), label, UIStyle::kSmall, UIStyle::kText, true,
                                engine::TextAnchor::MiddleCenter, {280, 50});
    text.rectTransform().SetAnchoredPosition({0, -60});
    text.raycastTarget = false;
    return button;
}

// Looks at direct children only and returns the first with that name, or null. Deeper descendants
// are not searched.
GameObject* Child(GameObject& parent, std::string_view name) {
    for (Transform* c : parent.transform().children())
        if (c->gameObject().name() == name) return &c->gameObject();
    return nullptr;
}

// The shower of coins that flies into the coin panel's icon when the balance grows.
void BuildCoinEffect(GameObject& counter, engine::SoundBank& sounds) {
    // The effect component sits on the coin icon itself, and its coin template and sparkle group
    // become children of that icon, so they move with it. The three sparkles are made alike, at
    // the same spot; nothing here spreads them out.
    auto& effect = counter.AddComponent<UI_CoinGetEffect>();
    auto& coinTemplate = UIStyle::Image("CoinTemplate", counter.transform(), engine::Color::white, HudArt::Coin(), {72, 72});
    coinTemplate.raycastTarget = false;
    auto& wink = GameObject::Create("Wink", &counter.transform());
    wink.AddComponent<engine::RectTransform>().SetSizeDelta({160, 160});
    for (int i = 0; i < 3; ++i) {
        auto& star = UIStyle::Image("Sparkle", wink.transform(), UIStyle::kGold, UIStyle::Glow(), {56, 56});
        star.raycastTarget = false;
    }
    effect._imgCoin = &coinTemplate;
    effect._wink = &wink;
    // The clips are fetched once here and stored in the effect, which gets no reference to the
    // bank.
    effect._sfxCoinDrop = sounds.Get(engine::sounds::kCoinDrop);
    effect._sfxCoinGet = sounds.Get(engine::sounds::kCoinGet);
}

void BuildTopPanel(Transform& root, LobbyInterface& out, engine::SoundBank& sounds) {
    auto& panel = GameObject::Create("TopPanel", &root);
    auto& rt = panel.AddComponent<engine::RectTransform>();
    // With anchors on both top corners and a width delta of 0, the panel is always as wide as its
    // parent. The pivot on the top edge makes its 360 units of height hang downwards from there.
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, 360});
    rt.SetAnchoredPosition({0, 0});
    out.topPanel = &panel;

    // The profile: avatar, name and league badge on the left (the gear keeps the right corner).
    auto& avatar = UIStyle::Button("BtnAvatar", panel.transform(), "", UIStyle::kOutline, {150, 150});
    // The button's own image becomes a disc, which is what makes the avatar round. This relies on
    // UIStyle::Button putting a UIImage on the button's object.
    avatar.GetComponent<engine::UIImage>()->SetSprite(UIStyle::Disc());
    UIStyle::Place(*avatar.GetComponent<engine::RectTransform>(), {0, 1}, {28, -48}, {0, 1});
    auto& rim = UIStyle::Image("Rim", avatar.transform(), UIStyle::kGold, UIStyle::Ring(), {150, 150});
    rim.raycastTarget = false;
    // The picture is 128 across on a 150 disc, so a border of 11 shows all round, where the rim is
    // drawn.
    auto& picture = UIStyle::Image("AvatarImage", avatar.transform(), engine::Color::white, UIStyle::Disc(), {128, 128});
    picture.raycastTarget = false;
    picture.gameObject().AddComponent<UI_YouAvatarImage>();
    out.avatar = &avatar;

    auto& name = UIStyle::Label("TxtName", panel.transform(), "", UIStyle::kBody, UIStyle::kText, true,
                                engine::TextAnchor::MiddleLeft, {520, 64});
    // The avatar ends at 28 + 150 = 178 from the left, so starting the name and the league group
    // at 196 leaves a gap of 18.
    UIStyle::Place(name.rectTransform(), {0, 1}, {196, -56}, {0, 1});
    name.gameObject().AddComponent<UI_TextYouName>();

    auto& league = GameObject::Create("LeagueDisplay", &panel.transform());
    auto& leagueRt = league.AddComponent<engine::RectTransform>();
    leagueRt.SetSizeDelta({560, 84});
    UIStyle::Place(leagueRt, {0, 1}, {196, -116}, {0, 1});
    auto& icon = UIStyle::Image("Icon", league.transform(), engine::Color::white, UIStyle::Disc(), {80, 80});
    UIStyle::Place(icon.rectTransform(), {0, 0.5f}, {0, 0}, {0, 0.5f});
    icon.raycastTarget = false;
    auto& leagueName = UIStyle::Label("TxtName", league.transform(), "", UIStyle::kSmall, UIStyle::kGold, true,
                                      engine::TextAnchor::MiddleLeft, {460, 42});
    // The 80-wide icon plus a gap of 12 gives the 92. The two lines are 42 high and their centres,
    // at 20 and -22, are 42 apart, so they touch without overlapping.
    UIStyle::Place(leagueName.rectTransform(), {0, 0.5f}, {92, 20}, {0, 0.5f});
    auto& rank = UIStyle::Label("TxtRank", league.transform(), "", UIStyle::kSmall, UIStyle::kTextMuted, true,
                                engine::TextAnchor::MiddleLeft, {460, 42});
    UIStyle::Place(rank.rectTransform(), {0, 0.5f}, {92, -22}, {0, 0.5f});
    auto& display = league.AddComponent<UI_LeagueDisplay>();
    display._icon = &icon;
    display._txtName = &leagueName;
    display._txtRank = &rank;

    // The balance, under the gear; coins earned fly into its icon.
    UI_CoinPanel& coins = UI_CoinPanel::Create(panel.transform());
    UIStyle::Place(*coins.GetComponent<engine::RectTransform>(), {1, 1}, {-40, -226}, {1, 1});
    // The icon is found by its name among the panel's direct children. If UI_CoinPanel renames it,
    // the balance still shows but the coin effect is silently left out.
    GameObject* coinIcon = Child(coins.gameObject(), "Icon");
    if (coinIcon) BuildCoinEffect(*coinIcon, sounds);
}

void BuildBottom(Transform& root, LobbyInterface& out) {
    auto& tabs = GameObject::Create("Tabs", &root);
    auto& tabsRt = tabs.AddComponent<engine::RectTransform>();
    tabsRt.SetSizeDelta({900, 200});
    // The position is read from GameLobby's constants, so changing it there moves the tabs here as
    // well.
    UIStyle::Place(tabsRt, {0.5f, 0}, {GameLobby::kTabsX, GameLobby::kTabsY});
    out.statsTab = &Tab("BtnStats", tabs.transform(), "STATS", kStatsIcon, -300);
    out.skillTab = &Tab("BtnSkill", tabs.transform(), "SKILLS", kSkillIcon, 0);
    out.shopTab = &Tab("BtnShop", tabs.transform(), "SHOP", kShopIcon, 300);
    out.tabs = &tabs;

    // Both buttons share a bottom edge 500 above the bottom of the screen. Free play spans -435 to
    // -165 from the centre and Play spans -140 to 440, so they are 25 apart; widening either one
    // means moving the other.
    auto& freePlay = UIStyle::Button("BtnFreePlay", root, "FREE\nPLAY", UIStyle::kBlue, {270, 190});
    UIStyle::Place(*freePlay.GetComponent<engine::RectTransform>(), {0.5f, 0}, {-300, 500}, {0.5f, 0});
    out.freePlayButton = &freePlay;
    auto& play = UIStyle::Button("BtnPlay", root, "", UIStyle::kGreen, {580, 190});
    UIStyle::Place(*play.GetComponent<engine::RectTransform>(), {0.5f, 0}, {150, 500}, {0.5f, 0});
    // Play is made with an empty label because it carries two lines of its own, a large one raised
    // by 18 and the mode line lowered by 58.
    auto& playText = UIStyle::Label("Text", play.transform(), "PLAY", UIStyle::kTitle, UIStyle::kText, true,
                                    engine::TextAnchor::MiddleCenter, {580, 140});
    playText.rectTransform().SetAnchoredPosition({0, 18});
    playText.raycastTarget = false;
    auto& playSub = UIStyle::Label("TxtMode", play.transform(), "RANKED BATTLE", UIStyle::kSmall, UIStyle::kPanelDark,
                                   true, engine::TextAnchor::MiddleCenter, {580, 50});
    playSub.rectTransform().SetAnchoredPosition({0, -58});
    playSub.raycastTarget = false;
    out.play = &play;
}

// The fighter may be null when its template failed. The buttons are still built and simply receive
// a null player.
void BuildSideButtons(Transform& root, LobbyInterface& out, Player* fighter) {
    // The fighter's skills at the right edge, above the Play button, within the thumb's reach.
    auto& skills = Group("SkillButtons", root);
    out.skillButtons = &skills.gameObject();
    out.skill1 = &HudPrefabs::BuildSkillButton(skills.transform(), "BtnSkill1", 1, {-120, 840}, 180);
    out.skill2 = &HudPrefabs::BuildSkillButton(skills.transform(), "BtnSkill2", 2, {-120, 1050}, 180);
    out.skill0 = &HudPrefabs::BuildSkillButton(skills.transform(), "BtnSkillEqm", 0, {-120, 1250}, 160);
    // Only this button has doubleTaps switched off; the other two keep whatever their builder set.
    out.skill0->doubleTaps = false;
    for (UI_SkillButton* b : {out.skill0, out.skill1, out.skill2}) b->player = fighter;

    auto& bonus = UIStyle::Button("BtnLoginBonus", root, "", UIStyle::kPanel.WithAlpha(0.9f), {150, 150});
    bonus.GetComponent<engine::UIImage>()->SetSprite(UIStyle::Disc());
    UIStyle::Place(*bonus.GetComponent<engine::RectTransform>(), {0, 0}, {110, 800});
    auto& bonusIcon = UIStyle::Image("Icon", bonus.transform(), engine::Color::white, HudArt::Icon(kCalendarIcon), {100, 100});
    bonusIcon.raycastTarget = false;
    out.loginBonusButton = &bonus;

    // Shown while god-mode charges remain for the next battles.
    auto& god = UIStyle::Image("IconGodMode", root, engine::Color::white, HudArt::Icon(HudPaths::kShieldIcon), {120, 120});
    UIStyle::Place(god.rectTransform(), {0, 0}, {110, 990});
    god.raycastTarget = false;
    // Starts hidden. The controller receives the object through Wire and is the one to show it.
    god.gameObject().SetActive(false);
    out.godMode = &god.gameObject();
}

void BuildScreens(Transform& root, LobbyInterface& out) {
    // The screens draw over everything the lobby shows, the gear included.
    auto& screens = GameObject::Create("Screens", &root);
    // The layer is derived from the settings screen's raised order, so the two must be changed
    // together: anything drawn at kRaisedSortingOrder itself still comes out above these screens.
    UIStyle::Layer(screens, SettingScreen::kRaisedSortingOrder - 4);
    out.stats = Screen(LobbyPaths::kStatsScreen, "STATS", screens.transform());
    out.skill = Screen(LobbyPaths::kSkillScreen, "SKILLS", screens.transform());
    GameObject* shop = Screen(LobbyPaths::kShop, "SHOP", screens.transform());
    // Screen gives back an object in either case, so only the component can be missing. The object
    // then stays in the scene, switched off, while the controller gets a null shop and the log
    // names the template. The profile and the picker below follow the same pattern.
    out.shop = shop->GetComponent<LobbyShop>();
    if (!out.shop) engine::Log::Error("[lobby] the shop template \"{}\" has no LobbyShop", LobbyPaths::kShop);
    GameObject* profile = Screen(LobbyPaths::kPlayerInfoScreen, "PROFILE", screens.transform());
    out.profile = profile->GetComponent<UI_PlayerInfoScreen>();
    if (!out.profile)
        engine::Log::Error("[lobby] the profile template \"{}\" has no UI_PlayerInfoScreen", LobbyPaths::kPlayerInfoScreen);
    GameObject* picker = Screen(LobbyPaths::kFreePlaySelection, "FREE PLAY", screens.transform());
    out.freePlay = picker->GetComponent<UI_FreePlayLeagueSelection>();
    if (!out.freePlay)
        engine::Log::Error("[lobby] the picker template \"{}\" has no UI_FreePlayLeagueSelection",
                           LobbyPaths::kFreePlaySelection);
    out.loginBonus = Popup(LobbyPaths::kLoginBonus, screens.transform());
    out.dailyReward = Popup(LobbyPaths::kDailyRewardPopup, screens.transform());
}

// Creates the interface inside one engine::Build callback and returns the collected pointers. The
// callback captures the locals by reference and fills the result, so it depends on Build running
// it before returning. The order of the calls inside is the order of the siblings, and so decides
// what is drawn over what within the same canvas layer.
LobbyInterface BuildInterface(Player* fighter, engine::SoundBank& sounds) {
    LobbyInterface out;
    engine::Build(LobbyNames::kUI, [&](GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasScaler>();
        root.AddComponent<engine::GraphicRaycaster>();
        // The follow bar first: everything else draws over it.
        out.hpBars = &Group("HPBarContainer", root.transform()).gameObject();
        BuildSideButtons(root.transform(), out, fighter);
        BuildTopPanel(root.transform(), out, sounds);
        BuildBottom(root.transform(), out);
        // An absent settings screen is tolerated: the field stays null and the rest of the
        // interface is built as usual.
        if (GameObject* settings = engine::Instantiate("UI/SettingScreenLobby", &root.transform()))
            out.settings = settings->GetComponent<SettingScreen>();
        BuildScreens(root.transform(), out);
        // Decorations run last so that they can find every button and screen by then in place.
        // They come from a std::map, so they run in key order, not in the order they were added;
        // empty functions are skipped.
        for (auto& [key, decorate] : LobbyDecorations::All())
            if (decorate) decorate(root);
    });
    return out;
}

// Returns the player's fighter standing on its spot and facing right, or null after logging an
// error.
Player* BuildFighter() {
    GameObject* go = engine::Instantiate(FighterPrefab::kPlayer);
    Player* fighter = go ? go->GetComponent<Player>() : nullptr;
    if (!fighter) {
        engine::Log::Error("[lobby] the fighter template \"{}\" makes no fighter", FighterPrefab::kPlayer);
        // A template that makes an object without a Player would otherwise leave a stray object in
        // the scene.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    go->SetName(LobbyNames::kFighter);
    // A fighter with a rigidbody is placed through the body, so that the physics starts from the
    // spot; the transform is set directly only when there is no body.
    if (auto* body = fighter->rb())
        body->SetPosition(LobbyStage::kFighterSpot);
    else
        fighter->transform().SetPosition(LobbyStage::kFighterSpot);
    fighter->SetFaceDirection(engine::vec3::right);
    return fighter;
}

// Copies the pointers as they are, nulls included, so a screen missing from the interface is also
// missing for the controller.
void Wire(GameLobby& lobby, const LobbyInterface& ui, Player* fighter) {
    lobby._topPanel = ui.topPanel;
    lobby._tabs = ui.tabs;
    lobby._skillButtons = ui.skillButtons;
    lobby._player = fighter;
    lobby._statsUpgradeScreen = ui.stats;
    lobby._skillSetupScreen = ui.skill;
    lobby._shopScreen = ui.shop;
    lobby._playerInfoScreen = ui.profile;
    lobby._dailyRewardPopup = ui.dailyReward;
    lobby._loginBonus = ui.loginBonus;
    // The controller wants the button's object, and reaching it means dereferencing the button,
    // hence the test that the plain copies do not need.
    if (ui.loginBonusButton) lobby._loginBonusButton = &ui.loginBonusButton->gameObject();
    lobby._skillButton0 = ui.skill0;
    lobby._skillButton1 = ui.skill1;
    lobby._skillButton2 = ui.skill2;
    lobby._freeplaySelection = ui.freePlay;
    lobby._iconGodMode = ui.godMode;
    lobby._settingScreen = ui.settings;
    lobby._hpBarContainer = ui.hpBars;
    lobby.PF_PlayerControl = FighterPrefab::kPlayerControl;
}

// The buttons call the lobby that is up when they are tapped.
template <class F>
void OnClick(engine::Button* button, F action) {
    if (!button) return;
    // The lobby is looked up at the tap, not captured here. That is why the buttons can be wired
    // before the controller exists, and why a tap does nothing while there is no instance.
    button->onClick.Add([action] {
        if (GameLobby* lobby = GameLobby::Instance) (lobby->*action)();
    });
}

// The first registration of a path wins. A module that wants its own version of a screen has to
// register it before the lobby's templates, and calling this again changes nothing.
void Register(const char* path, void (*build)(GameObject&)) {
    if (!engine::Prefabs::Has(path)) engine::Prefabs::Register(path, build);
}
}  // namespace

// The battle and HUD templates come first because the lobby reuses the fighter and the skill
// buttons. The stats, skill, login-bonus and daily-reward paths are not named here; when nothing
// has registered them, Screen falls back to a placeholder and Popup to null.
void RegisterLobbyTemplates() {
    RegisterBattleTemplates();
    HudPrefabs::Ensure();
    if (!engine::Prefabs::Has(DummyPrefab::kPath)) DummyPrefab::Register();
    Register(LobbyPaths::kFreePlaySelection, &UI_FreePlayLeagueSelection::Build);
    Register(LobbyPaths::kGetCoinPopup, &UI_GetCoinPopup::Build);
    Register(LobbyPaths::kLeagueRewardPopup, &UI_LeagueRewardPopup::Build);
    if (!engine::Prefabs::Has(LobbyPaths::kShop)) engine::Prefabs::Register(LobbyPaths::kShop, &LobbyShop::Build);
    if (!engine::Prefabs::Has(LobbyPaths::kPlayerInfoScreen))
        engine::Prefabs::Register(LobbyPaths::kPlayerInfoScreen, &UI_PlayerInfoScreen::Build);
}

void BuildLobbyScene(engine::Scene&, const LobbySceneOptions& options) {
    RegisterLobbyTemplates();
    LobbyStage::Build();

    engine::GameObject* dummyObj = engine::Instantiate(DummyPrefab::kPath);
    if (dummyObj) {
        dummyObj->transform().SetPosition(LobbyStage::kDummySpot);
        // The body is moved along with the transform, so that both agree on where the dummy
        // starts.
        if (auto* body = dummyObj->GetComponent<engine::Rigidbody>()) body->SetPosition(LobbyStage::kDummySpot);
    } else {
        engine::Log::Error("[lobby] the dummy template \"{}\" makes nothing", DummyPrefab::kPath);
    }

    Player* fighter = BuildFighter();
    // The link needs both objects, so it is skipped if either template failed. The lobby is still
    // built without it.
    if (dummyObj && fighter)
        if (auto* dummy = dummyObj->GetComponent<PlayerDummy>()) dummy->trainingPlayer = fighter;

    // Without a bank in the options the built-in one is used. BuildInterface only fetches clips
    // from it during the call, so the reference is not kept.
    const LobbyInterface ui = BuildInterface(fighter, options.sounds ? *options.sounds : *BuiltInSounds());
    OnClick(ui.play, &GameLobby::OnPressPlay);
    OnClick(ui.freePlayButton, &GameLobby::OnPressFreePlay);
    OnClick(ui.statsTab, &GameLobby::OnPressStats);
    OnClick(ui.skillTab, &GameLobby::OnPressSkill);
    OnClick(ui.shopTab, &GameLobby::OnPressShop);
    OnClick(ui.avatar, &GameLobby::OnPressAvatar);
    OnClick(ui.loginBonusButton, &GameLobby::OnPressLoginBonus);
    // With no login-bonus popup there is nothing for this button to open, so it is hidden.
    if (!ui.loginBonus && ui.loginBonusButton) ui.loginBonusButton->gameObject().SetActive(false);

    // The controller comes last, when everything it points to exists. Wiring inside the callback
    // sets its fields before Build returns.
    engine::Build(LobbyNames::kController, [&](GameObject& root) { Wire(root.AddComponent<GameLobby>(), ui, fighter); });
}

}  // namespace gameplay
