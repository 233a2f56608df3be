// The HUD over the fight: the root canvas and its layers, the per-fighter bar and life panel, the
// damage number, the skill buttons, the combo counter, the hint and the result labels.
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphic_raycaster.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/battle/gameplay_scene.hpp"
#include "game/hud/ui_bar_stack.hpp"
#include "game/hud/game_play_ui.hpp"
#include "game/hud/game_ui.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/hud_names.hpp"
#include "game/hud/hud_prefabs.hpp"
#include "game/hud/in_game_rewards.hpp"
#include "game/hud/ui_combo_count.hpp"
#include "game/hud/ui_cooldown_icon.hpp"
#include "game/hud/main_camera_view.hpp"
#include "game/hud/ui_damage_number.hpp"
#include "game/hud/ui_damage_number_spawner.hpp"
#include "game/hud/ui_display_battle_bonus_coins.hpp"
#include "game/hud/ui_motion.hpp"
#include "game/hud/ui_player_hp_bar.hpp"
#include "game/hud/ui_player_life_panel.hpp"
#include "game/hud/ui_skill_button.hpp"
#include "game/widgets/setting_screen.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

using engine::Vector2;

namespace {

// The new object carries a RectTransform and nothing drawable. Because it covers its parent,
// children anchored to its corners or edges behave as if anchored to the parent's own.
engine::RectTransform& Layer(const char* name, engine::Transform& parent) {
    auto& go = engine::GameObject::Create(name, &parent);
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.Stretch();
    return rt;
}

// Makes a bar that can show a fraction of itself, filled from origin 0. The fill amount is not set
// here, so it stays at the image's default until the owner of the returned reference changes it.
engine::UIImage& Fill(std::string name, engine::Transform& parent, const engine::Color& color, Vector2 size,
                      engine::UIImage::FillMethod method = engine::UIImage::FillMethod::Horizontal) {
    auto& img = UIStyle::Image(std::move(name), parent, color, UIStyle::Pill(), size);
    // A pill sprite that kept its own proportions could not cover a long, thin rect such as the
    // 196 by 8 dash bar.
    img.SetPreserveAspect(false);
    img.SetType(engine::UIImage::Type::Filled);
    img.SetFillMethod(method);
    img.SetFillOrigin(0);
    img.raycastTarget = false;
    return img;
}

// One round skill button: the icon refilling like a clock, the level under it.
UI_SkillButton& SkillButton(engine::Transform& parent, const char* name, int slot, Vector2 at, float size) {
    // This disc is the root of the button, its touch area and its target graphic at once. The
    // images laid over it give up raycasts so that a press lands on the disc and not on a
    // decoration.
    auto& ring = UIStyle::Image(name, parent, UIStyle::kPanelDark, UIStyle::Disc(), {size, size});
    UIStyle::Place(ring.rectTransform(), {1, 0}, at);
    auto& button = ring.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&ring);
    auto& rim = UIStyle::Image("Rim", ring.transform(), UIStyle::kGold, UIStyle::Ring(), {size, size});
    rim.raycastTarget = false;

    auto& iconRoot = engine::GameObject::Create("CooldownIcon", &ring.transform());
    // The icon takes 78% of the diameter: 156 units on a button of 200, which leaves a 22-unit
    // margin all round for the dark disc and the gold rim.
    iconRoot.AddComponent<engine::RectTransform>().SetSizeDelta({size * 0.78f, size * 0.78f});
    auto& icon = UIStyle::Image("SkillIcon", iconRoot.transform(), engine::Color::white, UIStyle::Disc(), {size * 0.78f, size * 0.78f});
    icon.SetType(engine::UIImage::Type::Filled);
    icon.SetFillMethod(engine::UIImage::FillMethod::Radial360);
    icon.SetFillOrigin(engine::UIImage::Top360);
    icon.raycastTarget = false;
    auto& cd = iconRoot.AddComponent<UI_CooldownIcon>();
    cd._skillIcon = &icon;

    auto& lvPlate = UIStyle::PanelImage("LevelPlate", ring.transform(), UIStyle::kOutline, {120, 52});
    lvPlate.SetSprite(UIStyle::Pill());
    // Centres the plate on the disc's lower edge. For a size of 200 that is y = -100, so the
    // 52-unit plate hangs 26 units below the disc; allow for this when moving buttons.
    lvPlate.rectTransform().SetAnchoredPosition({0, -size * 0.5f});
    lvPlate.raycastTarget = false;
    auto& lv = UIStyle::Label("Level", lvPlate.transform(), "LV1", UIStyle::kSmall, UIStyle::kGold, true,
                              engine::TextAnchor::MiddleCenter, {120, 52});
    lv.rectTransform().Stretch();

    // Sits on the same object as the Button. Its references and slot are filled in after
    // AddComponent returns, so nothing that needs them may run during the add itself.
    auto& skill = ring.gameObject().AddComponent<UI_SkillButton>();
    skill._uiCooldownIcon = &cd;
    skill.txt_level = &lv;
    skill.slot = slot;
    return skill;
}

// Turns an existing empty object into a result label. Visibility is left to the caller, which
// deactivates the object after this returns.
void BuildResultLabel(engine::GameObject& label, const char* text, const engine::Color& color) {
    auto& rt = label.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta({1000, 260});
    rt.SetAnchoredPosition({0, 420});
    auto& t = label.AddComponent<engine::Text>();
    t.SetText(text);
    t.SetFontSize(170);
    t.SetBold(true);
    t.SetColor(color);
    t.SetAlignment(engine::TextAnchor::MiddleCenter);
    // Without wrapping, the large text stays on one line even if it outgrows the 1000-unit box.
    t.SetWrap(false);
    label.AddComponent<UIPopIn>().from = 0.2f;
}

}  // namespace

// Public way in to the file-local SkillButton. The returned reference lets the caller adjust the
// button afterwards, as BuildRoot does when it turns doubleTaps off for slot 0.
UI_SkillButton& HudPrefabs::BuildSkillButton(engine::Transform& parent, const char* name, int slot, Vector2 at,
                                             float size) {
    return SkillButton(parent, name, slot, at, size);
}

// Builds from back to front, since later siblings draw over earlier ones, and adds the controlling
// component last, when the parts it points to exist.
void HudPrefabs::BuildHPBar(engine::GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta({210, 60});
    // With the pivot at the bottom centre, positioning the bar places its lower edge, and the rect
    // extends upwards from that point.
    rt.SetPivot({0.5f, 0});

    auto& name = UIStyle::Label("Name", root.transform(), "", UIStyle::kSmall, UIStyle::kText, true,
                                engine::TextAnchor::LowerCenter, {420, 60});
    // The 60-unit text box is centred 64 above the middle, so it starts at 34, while the bar's
    // outline ends at 22. The lower alignment keeps the name close to the bar.
    name.rectTransform().SetAnchoredPosition({0, 64});

    auto& base = UIStyle::PanelImage("BaseBar", root.transform(), UIStyle::kOutline, {210, 44});
    base.SetSprite(UIStyle::Pill());
    base.raycastTarget = false;
    // Being 198 by 34 inside 210 by 44, the track leaves an outline of 6 units at the sides and 5
    // above and below.
    auto& track = UIStyle::PanelImage("Track", base.transform(), engine::Color(0.86f, 0.89f, 0.95f, 1), {198, 34});
    track.SetSprite(UIStyle::Pill());
    track.raycastTarget = false;
    // Red is created before green with the same size and position, so green hides it. Red shows
    // where its own fill reaches further than green's; swapping the two creations would lose that.
    auto& red = Fill("RedBar", base.transform(), UIStyle::kRed, {196, 22});
    red.rectTransform().SetAnchoredPosition({0, 5});
    auto& green = Fill("GreenBar", base.transform(), UIStyle::kGreen, {196, 22});
    green.rectTransform().SetAnchoredPosition({0, 5});
    auto& stm = Fill("StmBar", base.transform(), UIStyle::kBlue, {196, 8});
    // The health bars span -6 to 16 vertically and this one -17 to -9, so a 3-unit strip of track
    // separates them, and both stay inside the track's -17 to 17.
    stm.rectTransform().SetAnchoredPosition({0, -13});
    // The dash stock reads in blocks: two notches split the thin bar in three.
    for (float x : {-196.0f / 6, 196.0f / 6}) {
        // At 10 units high the notch stands 1 unit proud of the 8-unit bar above and below, so no
        // sliver of blue joins the blocks.
        auto& notch = UIStyle::Image("Notch", base.transform(), UIStyle::kOutline, engine::Sprite::White(), {4, 10});
        notch.SetPreserveAspect(false);
        notch.raycastTarget = false;
        notch.rectTransform().SetAnchoredPosition({x, -13});
    }
    auto& avatarFrame = UIStyle::Image("AvatarFrame", base.transform(), UIStyle::kOutline, UIStyle::Disc(), {64, 64});
    // The frame's right edge falls at -96 and the bar's left edge at -105, so the portrait
    // overlaps the end of the bar by 9 units and, being created later, draws on top of it.
    avatarFrame.rectTransform().SetAnchoredPosition({-128, 0});
    avatarFrame.raycastTarget = false;
    auto& avatar = UIStyle::Image("Avatar", avatarFrame.transform(), engine::Color::white, UIStyle::Disc(), {56, 56});
    avatar.raycastTarget = false;

    // Off screen: the arrow orbits the character's icon, pointing the way back.
    auto& mark = UIStyle::Image("OffscreenMark", root.transform(), engine::Color::white, UIStyle::Arrow(), {84, 84});
    mark.raycastTarget = false;
    auto& iconDisc = UIStyle::Image("CharacterIcon", root.transform(), UIStyle::kText, UIStyle::Disc(), {112, 112});
    iconDisc.raycastTarget = false;
    auto& icon = UIStyle::Image("Icon", iconDisc.transform(), UIStyle::kOutline, HudArt::Icon("Characters/Icon/stickman_2"),
                                {92, 92});
    icon.raycastTarget = false;
    // Deactivating the disc hides the nested icon too, so one switch controls both.
    iconDisc.gameObject().SetActive(false);

    // UI_PlayerHPBar reaches its parts through these raw pointers. They point into the same
    // hierarchy, so a part must not be destroyed while the component still uses it.
    auto& bar = root.AddComponent<UI_PlayerHPBar>();
    bar._baseBar = &base;
    bar._greenBar = &green;
    bar._redBar = &red;
    bar._stmBar = &stm;
    bar._offscreenMark = &mark;
    bar._characterIcon = &iconDisc;
    bar._avatarImage = &avatar;
    bar._nameText = &name;
}

// The order of children matters here: portrait frame 0, plate 1, hearts 2, pulse 3, until the last
// step moves the pulse.
void HudPrefabs::BuildLifePanel(engine::GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta({180, 112});
    auto& panel = root.AddComponent<engine::UIImage>();
    panel.SetSprite(UIStyle::Panel());
    panel.SetType(engine::UIImage::Type::Sliced);
    panel.raycastTarget = false;

    // Light backings keep a dark fighter's colour readable on its dark panel.
    auto& portraitFrame = UIStyle::Image("PortraitFrame", root.transform(), UIStyle::kText, UIStyle::Disc(), {84, 84});
    // The portrait spans -86 to -2 and the plate -2 to 86, so they meet exactly and leave 4 units
    // free at either side of the 180-unit panel.
    portraitFrame.rectTransform().SetAnchoredPosition({-44, 0});
    portraitFrame.raycastTarget = false;
    auto& portrait = UIStyle::Image("Portrait", portraitFrame.transform(), engine::Color::white,
                                    HudArt::Icon("Characters/Icon/stickman_2"), {68, 68});
    portrait.raycastTarget = false;
    auto& plate = UIStyle::PanelImage("LivesPlate", root.transform(), UIStyle::kText.WithAlpha(0.92f), {88, 40});
    plate.SetSprite(UIStyle::Pill());
    plate.rectTransform().SetAnchoredPosition({42, 0});
    plate.raycastTarget = false;

    // The hearts have a parent of their own so that the pop-in acts on the three together and
    // leaves the plate and portrait still.
    auto& lives = engine::GameObject::Create("Lives", &root.transform());
    auto& livesRt = lives.AddComponent<engine::RectTransform>();
    livesRt.SetSizeDelta({84, 28});
    livesRt.SetAnchoredPosition({42, 0});
    lives.AddComponent<UIPopIn>().from = 0.5f;

    auto& dancing = UIStyle::Image("Life1Dancing", root.transform(), UIStyle::kRed, UIStyle::Glow(), {76, 76});
    // This is the first heart's place: the row is centred at 42 and its first heart lies 27 to the
    // left, giving 15. Move the two together.
    dancing.rectTransform().SetAnchoredPosition({15, 0});
    dancing.raycastTarget = false;
    dancing.gameObject().AddComponent<UIPulse>().amplitude = 0.25f;
    // Starts hidden; UIPlayerLifePanel receives the object itself, not the image, so it can switch
    // the glow and its pulse together.
    dancing.gameObject().SetActive(false);

    auto& life = root.AddComponent<UIPlayerLifePanel>();
    life._panel = &panel;
    life._avatarImage = &portrait;
    life._life1Dacing = &dancing.gameObject();
    for (int i = 0; i < 3; ++i) {
        auto& heart = UIStyle::Image("Life" + std::to_string(i + 1), lives.transform(), engine::Color::white,
                                     HudArt::Icon(HudPaths::kHeartIcon), {26, 26});
        // Gives x = -27, 0 and 27. Hearts 26 wide on a pitch of 27 leave a 1-unit gap and span -40
        // to 40, inside the 84-unit row.
        heart.rectTransform().SetAnchoredPosition({-27.0f + 27.0f * static_cast<float>(i), 0});
        heart.raycastTarget = false;
        // Stored from left to right, so index 0 is the heart that the pulse lies behind.
        life.LifeImages.emplace_back(&heart);
    }
    // The pulse sits behind the last icon standing (the first one), over the plate.
    dancing.transform().SetSiblingIndex(2);
}

// The template ends up inactive, so a number stays unseen until something activates it.
void HudPrefabs::BuildDamageNumber(engine::GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta({3, 1});
    // World units: the number's size is in units of the arena, scaled to read on a phone.
    root.transform().SetLocalScale(engine::Vector3(1.6f));
    auto& text = root.AddComponent<engine::Text>();
    text.SetBold(true);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    // A long number must overflow the narrow rect rather than break into two lines.
    text.SetWrap(false);
    text.SetFontSize(UI_DamageNumber::kNormalSize);
    auto& number = root.AddComponent<UI_DamageNumber>();
    number._txt = &text;
    root.SetActive(false);
}

void HudPrefabs::BuildHealEffect(engine::GameObject& root) {
    // A soft green flash that rises and fades on its own.
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    // Passes the address of a function, not a matrix, so the canvas can ask for the view when it
    // needs it instead of keeping the one from build time.
    canvas.SetWorldCamera(&MainCameraViewProjection);
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta({4, 4});
    auto& glow = UIStyle::Image("Glow", root.transform(), UIStyle::kGreen.WithAlpha(0.7f), UIStyle::Glow(), {4, 4});
    glow.raycastTarget = false;
    root.AddComponent<UIPopIn>().duration = 0.4f;
    // The one-second delay outlasts the 0.4 pop-in, and it means that whoever spawns the effect
    // need not remove it.
    engine::Destroy(&root, 1.0f);
}

namespace {
void BuildDamageNumbers(engine::GameObject& numbers) {
    auto& numbersCanvas = numbers.AddComponent<engine::Canvas>();
    numbersCanvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    // Sizes on this canvas are in arena units, where one unit covers many pixels; text needs a
    // high raster density or its glyphs would look blurred.
    numbersCanvas.dynamicPixelsPerUnit = 300;
    numbers.AddComponent<engine::RectTransform>().SetSizeDelta({1, 1});
    numbers.AddComponent<UI_DamageNumberSpawner>();
}

// Creation order is drawing order: backdrops, fight HUD, offer, settings. GameUI is added early
// and its references are filled in as the parts appear, which works because nothing wakes until
// the build has finished.
void BuildRoot(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<engine::GraphicRaycaster>();
    auto& gameUI = root.AddComponent<GameUI>();

    // Full-screen result backdrops, under everything else.
    auto& winBg = UIStyle::Image("YouWinBackground", root.transform(), UIStyle::kGold.WithAlpha(0.28f), UIStyle::Glow(), {100, 100});
    winBg.SetPreserveAspect(false);
    // Reaches 400 units past the left and right edges and 200 past the top and bottom, so the rim
    // of the glow falls off screen.
    winBg.rectTransform().Stretch({-400, -200}, {400, 200});
    winBg.raycastTarget = false;
    winBg.gameObject().SetActive(false);
    auto& loseBg = UIStyle::Image("YouLoseBackground", root.transform(), engine::Color(0.25f, 0.02f, 0.05f, 0.55f),
                                  engine::Sprite::White(), {100, 100});
    loseBg.SetPreserveAspect(false);
    loseBg.rectTransform().Stretch();
    loseBg.raycastTarget = false;
    // Both backdrops start hidden, and GameUI gets the objects so that it can show the one that
    // fits the result.
    loseBg.gameObject().SetActive(false);
    gameUI._youWinBackground = &winBg.gameObject();
    gameUI._youLoseBackground = &loseBg.gameObject();

    auto& hud = Layer("GamePlayUI", root.transform());
    auto& bars = Layer("HPBarContainer", hud.transform());
    bars.gameObject().AddComponent<UIBarStack>();
    auto& lives = engine::GameObject::Create("LifePanelContainer", &hud.transform());
    auto& livesRt = lives.AddComponent<engine::RectTransform>();
    // From the left edge: on taller phones the canvas is narrower than 1080, and the gear keeps
    // the right corner.
    UIStyle::Place(livesRt, {0, 1}, {24, -36}, {0, 1});
    // Four life panels of 180 and three gaps of 8 make 744. A change to the panel's width or the
    // spacing has to be carried over here.
    livesRt.SetSizeDelta({744, 112});
    auto& row = lives.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 8;
    row.childAlignment = engine::TextAnchor::UpperLeft;

    // Skill buttons: thumb's reach at the bottom right, clear of the banner strip along the bottom
    // edge (level plates included); the head item's skill a little smaller.
    auto& skill1 = SkillButton(hud.transform(), "BtnSkill1", 1, {-330, 280}, 200);
    auto& skill2 = SkillButton(hud.transform(), "BtnSkill2", 2, {-130, 450}, 200);
    auto& skill0 = SkillButton(hud.transform(), "BtnSkillEqm", 0, {-130, 230}, 170);
    // The other two buttons keep the component's default for this flag.
    skill0.doubleTaps = false;

    // The combo, at the right edge under the life panels.
    auto& combo = engine::GameObject::Create("ComboCount", &hud.transform());
    auto& comboRt = combo.AddComponent<engine::RectTransform>();
    UIStyle::Place(comboRt, {1, 1}, {-40, -330}, {1, 1});
    comboRt.SetSizeDelta({360, 300});
    // Keeping the visuals in a child lets the panel be switched off while the object that holds
    // UI_ComboCount stays active.
    auto& comboPanel = engine::GameObject::Create("Panel", &combo.transform());
    comboPanel.AddComponent<engine::RectTransform>().Stretch();
    comboPanel.AddComponent<UIPopIn>().duration = 0.15f;
    auto& comboText = UIStyle::Label("TxtCombo", comboPanel.transform(), "", 100, engine::Color::white, true,
                                     engine::TextAnchor::MiddleRight, {360, 170});
    comboText.rectTransform().SetAnchoredPosition({0, 50});
    auto& comboWord = UIStyle::Label("TxtComboWord", comboPanel.transform(), "COMBO", UIStyle::kSmall, UIStyle::kTextMuted,
                                     true, engine::TextAnchor::MiddleRight, {360, 50});
    comboWord.rectTransform().SetAnchoredPosition({0, -50});
    auto& comboMult = UIStyle::Label("TxtAtkMult", comboPanel.transform(), "", UIStyle::kBody, UIStyle::kGold, true,
                                     engine::TextAnchor::MiddleRight, {360, 60});
    comboMult.rectTransform().SetAnchoredPosition({0, -105});
    auto& comboCount = combo.AddComponent<UI_ComboCount>();
    comboCount._panel = &comboPanel;
    comboCount.txtCombo = &comboText;
    comboCount.txtAtkMult = &comboMult;

    // The first-touch hint.
    auto& hint = engine::GameObject::Create("HoldAndMove", &hud.transform());
    auto& hintRt = hint.AddComponent<engine::RectTransform>();
    // The hint's lower edge is at 680, above the highest skill button, whose disc reaches 450 +
    // 100 = 550.
    UIStyle::Place(hintRt, {0.5f, 0}, {0, 680}, {0.5f, 0});
    hintRt.SetSizeDelta({900, 330});
    auto& hand = UIStyle::Image("Hand", hint.transform(), engine::Color::white, HudArt::Icon(HudPaths::kHandIcon), {170, 170});
    hand.rectTransform().SetAnchoredPosition({0, 70});
    // The hint asks for a touch, so its picture must not catch that touch itself.
    hand.raycastTarget = false;
    hand.gameObject().AddComponent<UIPulse>().amplitude = 0.1f;
    auto& hintText = UIStyle::Label("Text", hint.transform(), "HOLD, DRAG AND RELEASE TO DASH", UIStyle::kBody,
                                    UIStyle::kText, true, engine::TextAnchor::MiddleCenter, {900, 80});
    hintText.rectTransform().SetAnchoredPosition({0, -75});

    // The win and lose labels occupy the same spot, so at most one should be active at a time;
    // both start hidden.
    auto& win = engine::GameObject::Create("LbWin", &hud.transform());
    BuildResultLabel(win, "YOU WIN!", UIStyle::kGold);
    win.SetActive(false);
    auto& lose = engine::GameObject::Create("LbLose", &hud.transform());
    BuildResultLabel(lose, "YOU LOSE", UIStyle::kRed);
    lose.SetActive(false);

    // The bonus lines of a win, under the label.
    auto& bonus = engine::GameObject::Create("BattleBonusCoins", &hud.transform());
    bonus.AddComponent<engine::RectTransform>().SetSizeDelta({800, 200});
    bonus.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 200});
    auto& comboLine = UIStyle::Label("Combo", bonus.transform(), "", UIStyle::kBody, UIStyle::kGold, true,
                                     engine::TextAnchor::MiddleCenter, {800, 70});
    comboLine.rectTransform().SetAnchoredPosition({0, 40});
    auto& timeLine = UIStyle::Label("Playtime", bonus.transform(), "", UIStyle::kBody, UIStyle::kGold, true,
                                    engine::TextAnchor::MiddleCenter, {800, 70});
    timeLine.rectTransform().SetAnchoredPosition({0, -40});
    auto& bonusLines = bonus.AddComponent<UI_DisplayBattleBonusCoins>();
    // Both lines are passed twice: as an object to show or hide, and as a text to write the amount
    // into.
    bonusLines._combo = &comboLine.gameObject();
    bonusLines._playtime = &timeLine.gameObject();
    bonusLines.txtComboCoins = &comboLine;
    bonusLines.txtPlaytimeCoins = &timeLine;
    // A prefix each line reads with: "COMBO BONUS <coin>+14".
    auto& comboCaption = UIStyle::Label("Caption", comboLine.transform(), "COMBO BONUS", UIStyle::kSmall, UIStyle::kTextMuted);
    comboCaption.rectTransform().SetAnchoredPosition({-330, 0});
    auto& timeCaption = UIStyle::Label("Caption", timeLine.transform(), "QUICK WIN", UIStyle::kSmall, UIStyle::kTextMuted);
    timeCaption.rectTransform().SetAnchoredPosition({-330, 0});

    auto& gamePlayUI = hud.gameObject().AddComponent<GamePlayUI>();
    // Unlike the next two fields, which take whole button objects, this one takes the cooldown
    // icon of slot 0.
    gamePlayUI._skillButton = skill0._uiCooldownIcon;
    gamePlayUI._btnSkill1 = &skill1.gameObject();
    gamePlayUI._btnSkill2 = &skill2.gameObject();
    gamePlayUI._holdAndMove = &hint;
    gamePlayUI._lbWin = &win;
    gamePlayUI._lbLose = &lose;
    gamePlayUI.LifePanelContainer = &lives;
    gamePlayUI.HPBarContainer = &bars.gameObject();
    gameUI.gamePlayUI = &gamePlayUI;

    // The in-battle offer, over the HUD.
    engine::Build("InGameRewards", &HudPrefabs::BuildInGameRewards, &root.transform());

    // Settings last: its gear and panel draw over the fight.
    engine::GameObject* settings = engine::Instantiate(SettingScreen::kPath, &root.transform());
    // Instantiate can yield null, in which case GameUI keeps its default settingScreen.
    if (settings) gameUI.settingScreen = settings->GetComponent<SettingScreen>();
}
}  // namespace

void BuildBattleHUD(engine::Scene&) {
    // Has to come first, because BuildRoot instantiates the settings screen by its registered
    // path.
    HudPrefabs::Ensure();
    // Each built whole before any of its parts wakes, as a template is.
    engine::Build(BattleSceneNames::kUI, &BuildRoot);
    // Damage numbers live in the arena, on their own world-space canvas.
    engine::Build("DamageNumbers", &BuildDamageNumbers);
}

}  // namespace gameplay
