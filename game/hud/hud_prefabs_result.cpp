// The screens that end in a choice: the revive offer, the battle-end popup with its wheel, the
// pre-battle god-mode offer and the in-battle offer.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic_raycaster.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/texture.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/hud_names.hpp"
#include "game/hud/hud_prefabs.hpp"
#include "game/hud/in_game_rewards.hpp"
#include "game/hud/ui_bonus_wheel.hpp"
#include "game/hud/ui_god_mode_popup.hpp"
#include "game/hud/ui_motion.hpp"
#include "game/hud/ui_retry_screen.hpp"
#include "game/hud/ui_reward_popup_on_battle_end.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

using engine::Vector2;

namespace {

// A modal layer: its own canvas over the HUD, a dimmed backdrop that swallows touches.
void Modal(engine::GameObject& root, int sortingOrder) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.Stretch();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    // The popups built here pass 15, the in-battle choice screen passes 16 and its guide sits at
    // 17, so a new layer has to pick its number against these three.
    canvas.SetSortingOrder(sortingOrder);
    root.AddComponent<engine::GraphicRaycaster>();
    // The backdrop goes in as soon as the layer exists. Each builder calls Modal before it makes a
    // card, so the backdrop comes ahead of the cards among the children and they lie over it.
    UIStyle::Backdrop(root.transform());
}

// Makes the panel that the rest of a popup is parented to, and returns it so the caller can add
// content and switch the whole card through its game object. The title is anchored to the top
// centre and hangs 100 below the edge, so it keeps that place whatever height the caller asks for.
engine::UIImage& Card(engine::Transform& parent, const char* name, Vector2 size, const char* title, const engine::Color& titleColor) {
    auto& panel = UIStyle::PanelImage(name, parent, UIStyle::kPanel, size);
    panel.gameObject().AddComponent<UIPopIn>();
    auto& head = UIStyle::Label("Title", panel.transform(), title, UIStyle::kHeading, titleColor);
    UIStyle::Place(head.rectTransform(), {0.5f, 1}, {0, -100});
    return panel;
}

// Adds wrapped text whose y counts from the middle of the card, upwards. Wrapping is on because
// the sentences are longer than one line of the box; a caller with a short line passes a flatter
// box, as the choice screen does with 860 by 80.
engine::Text& Body(engine::Transform& parent, const std::string& text, float y, Vector2 size = {820, 200}) {
    auto& t = UIStyle::Label("Text", parent, text, UIStyle::kBody, UIStyle::kText, false, engine::TextAnchor::MiddleCenter, size);
    t.SetWrap(true);
    t.rectTransform().SetAnchoredPosition({0, y});
    return t;
}

// Draws a picture with a soft gold halo behind it. The halo is made first so the icon lies on top,
// and it is 1.6 times as large: an icon of 220 gets a halo of 352. Neither takes touches, since
// both are decoration.
engine::UIImage& Icon(engine::Transform& parent, const char* path, float size, float y) {
    auto& glow = UIStyle::Image("Glow", parent, UIStyle::kGold.WithAlpha(0.35f), UIStyle::Glow(), {size * 1.6f, size * 1.6f});
    glow.rectTransform().SetAnchoredPosition({0, y});
    glow.raycastTarget = false;
    auto& icon = UIStyle::Image("Icon", parent, engine::Color::white, HudArt::Icon(path), {size, size});
    icon.rectTransform().SetAnchoredPosition({0, y});
    icon.raycastTarget = false;
    return icon;
}

// A button that costs an advertisement: the label and a small "AD" badge at its left.
engine::Button& AdButton(engine::Transform& parent, const char* name, const char* label, Vector2 size, float y) {
    auto& b = UIStyle::Button(name, parent, label, UIStyle::kGreen, size);
    b.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, y});
    auto& badge = UIStyle::Image("Ad", b.transform(), engine::Color::white, HudArt::Icon(HudPaths::kAdIcon), {84, 84});
    // Anchor and pivot are both at the middle of the left edge, so the badge keeps its 28 margin
    // for any button width and covers 28 to 112.
    UIStyle::Place(badge.rectTransform(), {0, 0.5f}, {28, 0}, {0, 0.5f});
    badge.raycastTarget = false;
    // The badge was added after UIStyle::Button had finished, so child 0 is whatever that call put
    // in first. If it carries a Text, its left edge moves in by 90 and the words centre in the
    // space beside the badge; otherwise the layout is left as it was.
    if (auto* t = b.transform().children().empty() ? nullptr : b.transform().children()[0]->gameObject().GetComponent<engine::Text>())
        t->rectTransform().SetOffsetMin({90, 0});
    return b;
}

// The plain counterpart of AdButton, used for the ways out of an offer: same placing by y from the
// card's middle, but in the panel's lighter colour and without a badge, so it doesn't compete with
// the green button above it.
engine::Button& QuietButton(engine::Transform& parent, const char* name, const char* label, Vector2 size, float y) {
    auto& b = UIStyle::Button(name, parent, label, UIStyle::kPanelLight, size);
    b.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, y});
    return b;
}

// The wheel's face: a half ring of five segments (x2, x4, x8, x4, x2 from left to right) drawn
// in their own colours; the arrow's angle from straight up picks the segment.
std::shared_ptr<engine::Sprite> WheelFace() {
    // The lambda runs on the first call only; later calls share the same sprite, which therefore
    // stays in memory until the program ends.
    static std::shared_ptr<engine::Sprite> face = [] {
        const int w = 512, h = 272;
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
        // With h = 272 the hub lies at (256, 256), 16 px above the bottom edge. The label and
        // arrow positions in BuildRewardPopup are worked out from that 16, so the two places must
        // change together.
        const float cx = w * 0.5f, cy = h - 16.0f;  // the hub near the bottom edge (rows run downwards)
        const engine::Color x2 = UIStyle::kBlue, x4 = UIStyle::kPurple, x8 = UIStyle::kGold;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Samples are taken at pixel centres. dy is flipped so that it grows upwards
                // although the rows run down.
                const float dx = x + 0.5f - cx, dy = cy - (y + 0.5f);
                const float r = std::hypot(dx, dy);
                if (dy < -2) continue;
                // Each clamp fades over one pixel, which smooths both rims: the ring is opaque
                // from r = 96.5 to 243.5 and gone at 95.5 and 244.5. Pixels outside keep the zeros
                // the buffer was filled with and stay transparent.
                const float outer = std::clamp(244.5f - r, 0.0f, 1.0f), inner = std::clamp(r - 95.5f, 0.0f, 1.0f);
                float a = outer * inner;
                if (a <= 0) continue;
                // Degrees from straight up; positive to the left, like the arrow's rotation.
                const float deg = std::atan2(-dx, dy) * 57.29578f;
                // The face is symmetric, so the size of the angle is enough to pick a colour. A
                // pixel 100 left of the hub and 100 above it gives 45 degrees, which is past 22
                // but under 65, so it's an x4 segment.
                const float m = std::abs(deg);
                engine::Color c = m < 22 ? x8 : (m < 65 ? x4 : x2);
                // Thin dark seams between the segments.
                for (float edge : {22.0f, 65.0f})
                    if (std::abs(m - edge) * r / 57.3f < 2.5f) c = UIStyle::kOutline;
                std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                p[0] = static_cast<std::uint8_t>(c.r * 255);
                p[1] = static_cast<std::uint8_t>(c.g * 255);
                p[2] = static_cast<std::uint8_t>(c.b * 255);
                p[3] = static_cast<std::uint8_t>(a * 255);
            }
        // px is moved into the texture and must not be used after this line.
        auto tex = std::make_shared<engine::Texture>(w, h, std::move(px));
        return std::make_shared<engine::Sprite>(tex, engine::Rect(0, 0, w, h), "bonus_wheel");
    }();
    return face;
}

// Draws a white needle once and shares it afterwards, as WheelFace does. White lets the image's
// own colour tint it, so the shape can be reused in another colour without a new texture.
std::shared_ptr<engine::Sprite> Needle() {
    static std::shared_ptr<engine::Sprite> needle = [] {
        const int w = 48, h = 256;
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Wide at the hub (bottom rows), a point at the top.
                const float k = 1 - (y + 0.5f) / h;  // 0 at the top row, 1 at the bottom
                // Half the needle's width in pixels: about 2 at the tip and 22 at the hub, which
                // just fits the 48 px texture with 2 px to spare on each side. The clamp below
                // softens the slanted edges.
                const float half = 2 + 20 * k;
                const float a = std::clamp(half - std::abs(x + 0.5f - w * 0.5f), 0.0f, 1.0f);
                std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(a * 255);
            }
        auto tex = std::make_shared<engine::Texture>(w, h, std::move(px));
        return std::make_shared<engine::Sprite>(tex, engine::Rect(0, 0, w, h), "wheel_needle");
    }();
    return needle;
}

}  // namespace

// Builds two alternative cards on one layer, the paid revive and the free tutorial retry, and
// hands both to UI_RetryScreen. They share the backdrop and the middle of the screen, so only one
// should be shown at a time.
void HudPrefabs::BuildRetryScreen(engine::GameObject& root) {
    Modal(root, 15);
    auto& popup = Card(root.transform(), "RetryPopup", {900, 1120}, "CONTINUE?", UIStyle::kGold);
    Icon(popup.transform(), HudPaths::kHeartIcon, 220, 230);
    Body(popup.transform(), "Watch a short ad to come back with full lives and 10 s of god mode.", -40);
    auto& retry = AdButton(popup.transform(), "BtnRetry", "REVIVE", {620, 170}, -250);
    auto& giveUp = QuietButton(popup.transform(), "BtnNoRetry", "GIVE UP", {620, UIStyle::kMinTouch}, -430);

    auto& tutorial = Card(root.transform(), "TutorialPanel", {900, 900}, "TRY AGAIN!", UIStyle::kGold);
    Icon(tutorial.transform(), HudPaths::kHeartIcon, 200, 150);
    Body(tutorial.transform(), "Everyone falls at first. Get back in there!", -100);
    auto& tutorialRetry = UIStyle::Button("BtnTutorialRetry", tutorial.transform(), "RETRY", UIStyle::kGreen, {620, 170});
    tutorialRetry.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -300});

    // Both cards start hidden, which leaves the choice between them to UI_RetryScreen through the
    // two pointers set below.
    popup.gameObject().SetActive(false);
    tutorial.gameObject().SetActive(false);
    auto& screen = root.AddComponent<UI_RetryScreen>();
    screen._retryPopup = &popup.gameObject();
    screen._tutorialPanel = &tutorial.gameObject();
    // screen is a reference, so the handlers refer to the component itself and not to a local that
    // ends with this function. The component sits on the root above these buttons, so it is there
    // as long as they are.
    retry.onClick.Add([&screen] { screen.ClickRetry(); });
    giveUp.onClick.Add([&screen] { screen.NoRetry(); });
    tutorialRetry.onClick.Add([&screen] { screen.ClickTutorialRetry(); });
}

// Builds the rank protection card and the coin card on one layer, then gives
// UI_RewardPopupOnBattleEnd pointers to the parts it has to switch or fill. The two coin texts are
// left empty here, because their amounts aren't known until a battle has ended.
void HudPrefabs::BuildRewardPopup(engine::GameObject& root) {
    Modal(root, 15);
    auto& popup = root.AddComponent<UI_RewardPopupOnBattleEnd>();

    // Rank protection, after a loss.
    auto& protect = Card(root.transform(), "ProtectPanel", {900, 1100}, "PROTECT YOUR RANK", UIStyle::kGold);
    Icon(protect.transform(), HudPaths::kShieldIcon, 220, 220);
    Body(protect.transform(), "Watch a short ad and this loss costs you no rank points.", -50);
    auto& btnProtect = AdButton(protect.transform(), "BtnProtect", "PROTECT", {620, 170}, -260);
    auto& btnNoProtect = QuietButton(protect.transform(), "BtnNoProtect", "NO THANKS", {620, UIStyle::kMinTouch}, -430);

    // The coins, with the wheel.
    auto& reward = Card(root.transform(), "RewardPanel", {940, 1360}, "REWARD", UIStyle::kGold);
    auto& coin = UIStyle::Label("TxtCoin", reward.transform(), "", UIStyle::kHeading, UIStyle::kText, true,
                                engine::TextAnchor::MiddleCenter, {800, 100});
    coin.rectTransform().SetAnchoredPosition({0, 460});

    auto& wheelRoot = engine::GameObject::Create("BonusWheel", &reward.transform());
    auto& wheelRt = wheelRoot.AddComponent<engine::RectTransform>();
    // 760 by 404 is the 512 by 272 face scaled by about 1.484, so the ring stays round. A
    // different size here means new values for the hub height and the label radius below.
    wheelRt.SetSizeDelta({760, 404});
    wheelRt.SetAnchoredPosition({0, 130});
    auto& face = UIStyle::Image("Face", wheelRoot.transform(), engine::Color::white, WheelFace(), {760, 404});
    face.raycastTarget = false;
    auto& wheel = wheelRoot.AddComponent<UI_BonusWheel>();
    const char* labels[] = {"x2", "x4", "x8", "x4", "x2"};
    // Each angle is the middle of its segment: (22 + 65) / 2 = 43.5 and (65 + 90) / 2 = 77.5, with
    // positive angles to the left. They follow the limits in WheelFace and have to move with them.
    const float angles[] = {77.5f, 43.5f, 0, -43.5f, -77.5f};
    for (int i = 0; i < 5; ++i) {
        auto& t = UIStyle::Label(std::string("X") + std::to_string(i), wheelRoot.transform(), labels[i], UIStyle::kBody,
                                 UIStyle::kText, true, engine::TextAnchor::MiddleCenter, {130, 70});
        // 252 is the middle of the drawn ring, whose rims lie at about 95.5 * 1.484 = 142 and
        // 244.5 * 1.484 = 363. For the first label, 77.5 degrees gives x = -246 and y = -178 + 55
        // = -123, low on the left side.
        const float rad = angles[i] / 57.29578f, r = 252;
        // The hub sits 16 px above the face's bottom edge (of 272), scaled to the drawn size.
        t.rectTransform().SetAnchoredPosition({-std::sin(rad) * r, -202 + 24 + std::cos(rad) * r});
        // The texts are stored from left to right, so index 2 is the x8 at the top and indexes 0
        // and 4 are the two x2 ends.
        wheel._xNumb.emplace_back(&t);
    }
    auto& arrowPivot = engine::GameObject::Create("Arrow", &wheelRoot.transform());
    auto& arrowRt = arrowPivot.AddComponent<engine::RectTransform>();
    arrowRt.SetSizeDelta({10, 10});
    // The pivot stands on the hub of the face: -202 is the bottom edge of the 404 high wheel, and
    // 16 px of texture come to about 24 at the drawn size.
    arrowRt.SetAnchoredPosition({0, -202 + 24});
    auto& needle = UIStyle::Image("Needle", arrowPivot.transform(), UIStyle::kText, Needle(), {48, 300});
    // The texture is 48 by 256 but is drawn 300 high, so the aspect ratio has to be let go for the
    // needle to reach its full length.
    needle.SetPreserveAspect(false);
    // With its pivot at the bottom edge and 20 below the hub, the needle reaches 280 above the
    // centre, well into the ring, and its blunt end is hidden under the 64 wide hub disc.
    needle.rectTransform().SetPivot({0.5f, 0});
    needle.rectTransform().SetAnchoredPosition({0, -20});
    needle.raycastTarget = false;
    auto& hub = UIStyle::Image("Hub", arrowPivot.transform(), UIStyle::kOutline, UIStyle::Disc(), {64, 64});
    hub.raycastTarget = false;
    // The wheel gets the empty pivot and not the needle image. Turning the pivot swings the needle
    // round the hub, while turning the image would swing it round its own end, 20 lower.
    wheel._arrow = &arrowPivot.transform();

    auto& xcoins = UIStyle::Label("TxtXCoins", reward.transform(), "", 110, UIStyle::kGold, true,
                                  engine::TextAnchor::MiddleCenter, {860, 150});
    xcoins.rectTransform().SetAnchoredPosition({0, -170});
    xcoins.gameObject().AddComponent<UIPopIn>().from = 0.7f;
    auto& getReward = AdButton(reward.transform(), "BtnGetReward", "CLAIM", {640, 170}, -370);
    auto& noThanks = QuietButton(reward.transform(), "BtnNoThanks", "NO THANKS", {640, UIStyle::kMinTouch}, -540);

    // Both panels wait hidden until the popup's own timing shows one.
    protect.gameObject().SetActive(false);
    reward.gameObject().SetActive(false);
    popup._txtCoin = &coin;
    popup._txtXCoins = &xcoins;
    popup._rewardPanel = &reward.gameObject();
    popup._protectPanel = &protect.gameObject();
    popup._btnGetReward = &getReward.gameObject();
    popup._btnNoThanks = &noThanks.gameObject();
    popup._bonusWheel = &wheel;
    btnProtect.onClick.Add([&popup] { popup.OnProtect(); });
    btnNoProtect.onClick.Add([&popup] { popup.OnNoProtect(); });
    getReward.onClick.Add([&popup] { popup.OnGetReward(); });
    noThanks.onClick.Add([&popup] { popup.OnNoThanks(); });
}

// A single card that is left active, so it shows as soon as the popup itself does. UI_GodModePopup
// needs no pointers to the parts, only the two clicks. The 3 battles and 30 s in the text are
// plain words and must be kept in step by hand with what GetReward grants.
void HudPrefabs::BuildGodModePopup(engine::GameObject& root) {
    Modal(root, 15);
    auto& card = Card(root.transform(), "Panel", {900, 1120}, "GOD MODE", UIStyle::kGold);
    Icon(card.transform(), HudPaths::kShieldIcon, 240, 230);
    Body(card.transform(), "Watch a short ad: your next 3 battles start with 30 s of god mode.", -40);
    auto& take = AdButton(card.transform(), "BtnTake", "TAKE IT", {620, 170}, -250);
    auto& no = QuietButton(card.transform(), "BtnNo", "NO THANKS", {620, UIStyle::kMinTouch}, -430);
    auto& popup = root.AddComponent<UI_GodModePopup>();
    take.onClick.Add([&popup] { popup.GetReward(); });
    no.onClick.Add([&popup] { popup.NoThanks(); });
}

// Unlike the other builders, this one puts no canvas on the root: the gift belongs to the ordinary
// HUD, and only the choice screen and the guide get layers of their own.
void HudPrefabs::BuildInGameRewards(engine::GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.Stretch();
    auto& offer = root.AddComponent<InGameRewards>();

    // The gift at the left edge, under the life panels: a dim icon, the live button over it.
    const Vector2 at{40, -200};
    auto& icon = UIStyle::Image("Icon", root.transform(), engine::Color(1, 1, 1, 0.35f), HudArt::Icon(HudPaths::kGiftIcon), {150, 150});
    UIStyle::Place(icon.rectTransform(), {0, 1}, at, {0, 1});
    icon.raycastTarget = false;
    auto& btn = UIStyle::Button("Btn", root.transform(), "", UIStyle::kPanel, {UIStyle::kMinTouch + 16, UIStyle::kMinTouch + 16});
    // The shift puts the button's top left corner at (37, -197), just outside the icon's (40,
    // -200). For a button 156 wide, that centres it on the 150 wide icon, so the live gift covers
    // the dim one.
    UIStyle::Place(*btn.GetComponent<engine::RectTransform>(), {0, 1}, at + Vector2(-3, 3), {0, 1});
    // The ring is a child of the button, so it vanishes with it and can be switched on in advance
    // while the button is still hidden.
    auto& hilight = UIStyle::Image("Hilight", btn.transform(), UIStyle::kRed, UIStyle::Ring(), {200, 200});
    hilight.raycastTarget = false;
    hilight.gameObject().AddComponent<UIPulse>();
    hilight.gameObject().SetActive(false);
    auto& gift = UIStyle::Image("Gift", btn.transform(), engine::Color::white, HudArt::Icon(HudPaths::kGiftIcon), {130, 130});
    gift.raycastTarget = false;
    gift.gameObject().AddComponent<UIPulse>().amplitude = 0.06f;
    btn.onClick.Add([&offer] { offer.ShowRewardsScreen(); });

    // The choice of three.
    auto& screen = engine::GameObject::Create("Screen", &root.transform());
    Modal(screen, 16);
    auto& card = Card(screen.transform(), "Panel", {960, 1300}, "PICK A BOOST", UIStyle::kGold);
    Body(card.transform(), "Watch a short ad for one of these:", 470, {860, 80});
    struct Choice {
        const char* name;
        const char* label;
        const char* icon;
        const engine::Color color;
    } choices[] = {{"BtnGodMode", "GOD MODE 30s", HudPaths::kShieldIcon, UIStyle::kGold},
                   {"BtnHeal", "FULL HEAL", HudPaths::kHealIcon, UIStyle::kGreen},
                   {"BtnBombs", "BOMB RAIN", HudPaths::kBombIcon, UIStyle::kRed}};
    // The index is also the reward code that WatchAndGetReward switches on, 0 for god mode, 1 for
    // the heal and 2 for the bombs, so reordering the table means reordering that switch. The rows
    // are centred at 250, -20 and -290, which leaves gaps of 30 between buttons 240 high.
    for (int i = 0; i < 3; ++i) {
        auto& b = UIStyle::Button(choices[i].name, card.transform(), "", UIStyle::kPanelLight, {820, 240});
        b.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 250 - 270.0f * static_cast<float>(i)});
        auto& pic = UIStyle::Image("Icon", b.transform(), engine::Color::white, HudArt::Icon(choices[i].icon), {180, 180});
        UIStyle::Place(pic.rectTransform(), {0, 0.5f}, {40, 0}, {0, 0.5f});
        pic.raycastTarget = false;
        auto& label = UIStyle::Label("Text", b.transform(), choices[i].label, 56, choices[i].color, true,
                                     engine::TextAnchor::MiddleLeft, {460, 120});
        UIStyle::Place(label.rectTransform(), {0, 0.5f}, {250, 0}, {0, 0.5f});
        auto& ad = UIStyle::Image("Ad", b.transform(), engine::Color::white, HudArt::Icon(HudPaths::kAdIcon), {80, 80});
        UIStyle::Place(ad.rectTransform(), {1, 1}, {-20, -20}, {1, 1});
        ad.raycastTarget = false;
        const int re = i;
        // re is captured by value so that each button keeps its own number after the loop variable
        // is gone.
        b.onClick.Add([&offer, re] { offer.WatchAndGetReward(re); });
    }
    auto& close = QuietButton(card.transform(), "BtnClose", "CLOSE", {520, UIStyle::kMinTouch}, -540);
    close.onClick.Add([&offer] { offer.Close(); });

    // The first-use guide: a pointer at the button, then words over the choices.
    auto& guide = engine::GameObject::Create("Guide", &root.transform());
    guide.AddComponent<engine::RectTransform>().Stretch();
    // GuideStep picks a step by its child index, so this must stay the first child of the guide
    // and PointChoices the second.
    auto& step0 = engine::GameObject::Create("PointButton", &guide.transform());
    auto& step0Rt = step0.AddComponent<engine::RectTransform>();
    UIStyle::Place(step0Rt, {0, 1}, {210, -230}, {0, 1});
    step0Rt.SetSizeDelta({700, 200});
    auto& hand = UIStyle::Image("Hand", step0.transform(), engine::Color::white, HudArt::Icon(HudPaths::kHandIcon), {140, 140});
    UIStyle::Place(hand.rectTransform(), {0, 0.5f}, {0, 0}, {0, 0.5f});
    hand.transform().SetLocalRotation(engine::Euler(0, 0, -60));
    hand.raycastTarget = false;
    hand.gameObject().AddComponent<UIPulse>();
    auto& tip = UIStyle::PanelImage("Tip", step0.transform(), UIStyle::kGold, {520, 150});
    UIStyle::Place(tip.rectTransform(), {0, 0.5f}, {160, 0}, {0, 0.5f});
    // The hand and both tip panels are closed to touches, because the player has to tap the button
    // or a choice while the guide is showing.
    tip.raycastTarget = false;
    auto& tipText = UIStyle::Label("Text", tip.transform(), "NEW! Free boosts here", UIStyle::kBody, UIStyle::kOutline, true,
                                   engine::TextAnchor::MiddleCenter, {500, 140});
    tipText.rectTransform().Stretch();
    auto& step1 = engine::GameObject::Create("PointChoices", &guide.transform());
    auto& step1Rt = step1.AddComponent<engine::RectTransform>();
    UIStyle::Place(step1Rt, {0.5f, 1}, {0, -120}, {0.5f, 1});
    step1Rt.SetSizeDelta({900, 150});
    auto& tip1 = UIStyle::PanelImage("Tip", step1.transform(), UIStyle::kGold, {900, 150});
    tip1.raycastTarget = false;
    auto& tip1Text = UIStyle::Label("Text", tip1.transform(), "Pick one, then watch a short ad", UIStyle::kBody,
                                    UIStyle::kOutline, true, engine::TextAnchor::MiddleCenter, {880, 140});
    tip1Text.rectTransform().Stretch();
    // Over the choices' own layer.
    auto& guideCanvas = guide.AddComponent<engine::Canvas>();
    guideCanvas.SetOverrideSorting(true);
    guideCanvas.SetSortingOrder(17);

    // Apart from the highlight, nothing has been hidden above: InGameRewards::Show does that
    // through these fields when the component is enabled. A part missing from this list would stay
    // in view from the start.
    offer.icon = &icon.gameObject();
    offer.btn = &btn.gameObject();
    offer.screen = &screen;
    offer.guide = &guide;
    offer._btnHilight = &hilight.gameObject();
    // These two paths replace the defaults in the class, so changing a default there has no effect
    // on an offer built here.
    offer.pf_bomb = HudPaths::kBomb;
    offer.eff_heal = HudPaths::kHealEffect;
}

}  // namespace gameplay
