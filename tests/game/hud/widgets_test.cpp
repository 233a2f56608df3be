// The HUD's widgets on their own: damage numbers, the combo counter, the
// bonus wheel's segments and coin texts, the life panel, the player handles.
#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/sprite.hpp"
#include "game/hud/hud_names.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/ui_bonus_wheel.hpp"
#include "game/hud/ui_combo_count.hpp"
#include "game/hud/ui_damage_number.hpp"
#include "game/hud/ui_damage_number_spawner.hpp"
#include "game/hud/ui_player_life_panel.hpp"
#include "game/hud/ui_reward_popup_on_battle_end.hpp"
#include "game/flow/utils.hpp"
#include "hud_fixture.hpp"

using namespace gameplay;
using hud_test::HudTest;

namespace {
// Fixture for the widget tests. The base SetUp runs first, then the HUD prefabs are registered,
// then a canvas is made; tests that instantiate a HudPaths prefab rely on that registration, and
// several parent their widgets to the canvas.
class WidgetTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        HudPrefabs::Register();
        canvas = &engine::ui::CreateCanvas("Canvas");
    }
    engine::Canvas* canvas = nullptr;
};
}  // namespace

TEST_F(WidgetTest, DamageNumbersPrintTheWholeDamageAndBigOnesInYellow) {
    // One object serves all three cases, so each Show has to undo what the previous run left
    // behind: the faded colour, the raised position and the font size.
    engine::GameObject* go = engine::Instantiate(HudPaths::kDamageNumber);
    auto* n = go->GetComponent<UI_DamageNumber>();
    struct Case {
        float damage;
        bool critical;
        const char* text;
        // 12345 is capped to 9999, and it comes out big without being critical, so a critical hit
        // is not the only way to the large yellow style. Fractions are dropped rather than
        // rounded: 7.6 prints 7 and 42.9 prints 42.
        bool big;
    } cases[] = {{12345, false, "9999", true}, {7.6f, true, "7", true}, {42.9f, false, "42", false}};
    for (const Case& c : cases) {
        int ended = 0;
        const float start = engine::Time::time();
        float endedAt = -1;
        n->Show(c.damage, c.critical, [&](UI_DamageNumber&) {
            ++ended;
            endedAt = engine::Time::time();
        });
        EXPECT_EQ(n->_txt->text(), c.text);
        EXPECT_EQ(n->_txt->color(), c.big ? engine::Color::yellow : engine::Color::white);
        EXPECT_FLOAT_EQ(n->_txt->fontSize(), c.big ? 0.8f : 0.4f);
        // Read after Show and before any frame runs, so the rise is measured from where this
        // showing starts and not from where the last one ended.
        const engine::Vector3 from = n->transform().position();
        ASSERT_TRUE(RunUntil([&] { return ended > 0; }, 2));
        EXPECT_EQ(ended, 1);
        // Big numbers live for 1 s and small ones for half of that; the tolerance is two steps of
        // kDt either way.
        EXPECT_NEAR(endedAt - start, c.big ? 1.0f : 0.5f, 2 * kDt);
        EXPECT_GT(n->transform().position().y, from.y + 0.15f) << "it rose";
        EXPECT_LT(n->_txt->color().a, 0.1f) << "and faded";
    }
}

TEST_F(WidgetTest, DamageNumbersOnTheSameSpotStackWithoutCoveringEachOther) {
    auto& go = engine::GameObject::Create("Numbers");
    go.AddComponent<engine::Canvas>().SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    auto& spawner = go.AddComponent<UI_DamageNumberSpawner>();
    // Two fighters trading blows: hits land on nearly the same point, one of them critical.
    const engine::Vector3 hit{1, 2, 0};
    spawner.ShowDamageNumber(hit, 12, false);
    spawner.ShowDamageNumber(hit + engine::Vector3(0.05f, 0, 0), 250, true);
    spawner.ShowDamageNumber(hit, 7, false);
    // These pointers are read again after the numbers have ended, which works only because a
    // finished number is switched off and not destroyed.
    std::vector<UI_DamageNumber*> shown;
    for (engine::Transform* c : go.transform().children())
        if (auto* n = c->gameObject().GetComponent<UI_DamageNumber>(); n && c->gameObject().activeSelf()) shown.push_back(n);
    ASSERT_EQ(shown.size(), 3u);
    // Each number's box (glyphs about 0.6 of the size wide), swept over the whole of its rise.
    auto overlap = [](const UI_DamageNumber& a, const UI_DamageNumber& b) {
        auto width = [](const UI_DamageNumber& n) { return n.fontSize() * 0.6f * static_cast<float>(n._txt->text().size()); };
        // Boxes whose centres lie at least half their summed widths apart cannot meet, whatever
        // their heights. At sizes 0.4 and 0.8, "12" is 0.48 wide and "250" is 1.44, so the limit
        // is 0.96; hits 0.05 apart fall well inside it and have to be separated vertically.
        if (std::abs(a.restingPosition().x - b.restingPosition().x) >= (width(a) + width(b)) / 2) return false;
        // The resting position is the top of the rise, so the swept box begins kRise lower, less
        // half a glyph, and ends half a glyph above the rest.
        auto lo = [](const UI_DamageNumber& n) { return n.restingPosition().y - UI_DamageNumber::kRise - n.fontSize() / 2; };
        auto hi = [](const UI_DamageNumber& n) { return n.restingPosition().y + n.fontSize() / 2; };
        // Boxes that merely touch do not count as overlapping; the margin absorbs float rounding
        // when numbers are stacked edge to edge.
        constexpr float kTouch = 1e-4f;
        return lo(a) < hi(b) - kTouch && lo(b) < hi(a) - kTouch;
    };
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(overlap(*shown[i], *shown[j])) << shown[i]->_txt->text() << " covers " << shown[j]->_txt->text();
    // Once they are gone, the next hit starts at the hit point again.
    ASSERT_TRUE(RunUntil([&] { return std::none_of(shown.begin(), shown.end(), [](auto* n) { return n->gameObject().activeSelf(); }); }, 3));
    spawner.ShowDamageNumber(hit, 5, false);
    UI_DamageNumber* next = nullptr;
    // The earlier numbers are all inactive by now, so the single active child is the new one.
    for (engine::Transform* c : go.transform().children())
        if (c->gameObject().activeSelf()) next = c->gameObject().GetComponent<UI_DamageNumber>();
    ASSERT_NE(next, nullptr);
    // An unstacked number rests at most 0.1 above the hit point plus its rise, with 0.01 of slack.
    // One still stacked over a finished number would rest higher and fail here.
    EXPECT_LT(next->restingPosition().y, hit.y + 0.1f + UI_DamageNumber::kRise + 0.01f);
}

TEST_F(WidgetTest, ComboWarmsFromWhiteThroughOrangeToRed) {
    auto& go = engine::GameObject::Create("Combo", &canvas->transform());
    // The panel is a child of the object that holds the component, so hiding it leaves the
    // component active and able to hear the next combo.
    auto& panel = engine::GameObject::Create("Panel", &go.transform());
    auto& count = engine::ui::CreateText("Count", panel.transform(), "");
    auto& mult = engine::ui::CreateText("Mult", panel.transform(), "");
    auto& combo = go.AddComponent<UI_ComboCount>();
    // The references are wired by hand here instead of coming from a prefab, and must be set
    // before the first OnCombo is raised.
    combo._panel = &panel;
    combo.txtCombo = &count;
    combo.txtAtkMult = &mult;
    const engine::Color orange{1, 0.5f, 0, 1};
    player::PlayerEvent::OnCombo.Raise(5, 1.4f);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(count.text(), "5");
    EXPECT_EQ(mult.text(), "x1.4");
    // Up to here the colour runs from white to orange by count / 7, so 5 gives about 0.71 of the
    // way. At 6 it is already on the orange to red ramp, at 0.4, and at 15 it is fully red.
    EXPECT_TRUE(engine::ApproximatelyEqual(count.color(), engine::Lerp(engine::Color::white, orange, 5.0f / 7)));
    EXPECT_FLOAT_EQ(count.fontSize(), 125);
    player::PlayerEvent::OnCombo.Raise(6, 1.5f);
    EXPECT_TRUE(engine::ApproximatelyEqual(count.color(), engine::Lerp(orange, engine::Color::red, 0.4f)));
    player::PlayerEvent::OnCombo.Raise(15, 2.4f);
    EXPECT_EQ(count.color(), engine::Color::red);
    EXPECT_FLOAT_EQ(count.fontSize(), 150);
    player::PlayerEvent::OnComboEnd.Raise();
    EXPECT_FALSE(panel.activeSelf());
    // Switched off, it hears nothing.
    go.SetActive(false);
    go.SetActive(true);
    // The object has just been switched off and on again, and now only the component is disabled.
    // A subscription left over from that cycle would reopen the panel on the next raise.
    combo.SetEnabled(false);
    player::PlayerEvent::OnCombo.Raise(3, 1.2f);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(WidgetTest, WheelSegmentsAndTheirLabels) {
    // The size of the angle picks the multiplier: below 22 gives 8, from 22 to below 65 gives 4,
    // and from 65 on gives 2, so each boundary belongs to the outer band. The sign picks the
    // label: 2 is the centre, positive angles go down to 1 and 0, negative ones up to 3 and 4.
    struct Case {
        float rot;
        int mult;
        int label;
    } cases[] = {{0, 8, 2}, {10, 8, 2}, {-21.9f, 8, 2}, {22, 4, 1}, {-22, 4, 3}, {64.9f, 4, 1},
                 {65, 2, 0}, {-65, 2, 4}, {90, 2, 0}, {-90, 2, 4}};
    for (const Case& c : cases) {
        // Starts at a value no segment has, so a label that was never written fails the
        // comparison.
        int label = -1;
        EXPECT_EQ(UI_BonusWheel::MultFor(c.rot, &label), c.mult) << c.rot;
        EXPECT_EQ(label, c.label) << c.rot;
    }
}

TEST_F(WidgetTest, WheelSweepsBetweenTheEdgesAndReportsEachNewMultiplierOnce) {
    engine::GameObject* popupObj = engine::Instantiate(HudPaths::kRewardBattleEnd, &canvas->transform());
    auto* popup = popupObj->GetComponent<UI_RewardPopupOnBattleEnd>();
    UI_BonusWheel* wheel = popup->_bonusWheel.get();
    std::vector<int> told;
    // Set before the panel is enabled, because the first multiplier is reported during that call.
    wheel->onMultChanged = [&](int m) { told.push_back(m); };
    Frames(1);  // the popup hides its panels when it starts
    popup->_rewardPanel->SetActive(true);  // enabling the panel starts the wheel
    ASSERT_TRUE(wheel->isMoving());
    ASSERT_EQ(told.size(), 1u) << "the first multiplier at once";
    EXPECT_GE(wheel->arrowAngle(), -85);
    EXPECT_LE(wheel->arrowAngle(), 85);
    float lo = 0, hi = 0;
    // At 18 degrees a frame a full 180 degree sweep takes ten frames, so this covers about twelve
    // sweeps and reaches both edges many times.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        lo = std::min(lo, wheel->arrowAngle());
        hi = std::max(hi, wheel->arrowAngle());
        EXPECT_EQ(wheel->mult(), UI_BonusWheel::MultFor(wheel->arrowAngle()));
        // The extra 0.001 allows for float rounding when the arrow sits right on an edge.
        EXPECT_LE(std::abs(wheel->arrowAngle()), 90.001f);
    }
    // A sweep every 1/6 s; frames sample it 18 degrees apart, so the edges show as about 80.
    EXPECT_LT(lo, -75);
    EXPECT_GT(hi, 75);
    // A sweep reads 2, 4, 8, 4, 2, so values do come back, but never twice running: turning round
    // at an edge stays within 2 and is not told again.
    for (std::size_t i = 1; i < told.size(); ++i) EXPECT_NE(told[i], told[i - 1]);
    // A highlighted label grows; the others are back at scale 1.
    Frames(30);
    int grown = 0;
    for (auto& label : wheel->_xNumb) grown += label->transform().localScale().x > 1.01f ? 1 : 0;
    // The limit is two and not one, so a label that has not quite returned to scale 1 may stand
    // beside the highlighted one.
    EXPECT_LE(grown, 2);
    wheel->Stop();
    const float stopped = wheel->arrowAngle();
    Frames(10);
    // Compared exactly: after Stop the angle must not move at all.
    EXPECT_EQ(wheel->arrowAngle(), stopped);
}

TEST_F(WidgetTest, CoinTextsCarryTheIconAndThousandsSeparators) {
    EXPECT_EQ(UI_RewardPopupOnBattleEnd::CoinsText(300, "GET "), "GET <sprite index=0>300");
    EXPECT_EQ(UI_RewardPopupOnBattleEnd::CoinsText(2400, ""), "<sprite index=0>2,400");
    // Zero leaves the digits out while the prefix and the icon stay.
    EXPECT_EQ(UI_RewardPopupOnBattleEnd::CoinsText(0, "GET "), "GET <sprite index=0>");
    ASSERT_GE(engine::SpriteAsset::Default()->count(), 2) << "the coin and rank-point icons are installed";
}

TEST_F(WidgetTest, LifePanelCountsDownAndAReviveRestoresThreeLives) {
    engine::GameObject* go = engine::Instantiate(HudPaths::kLifePanel, &canvas->transform());
    auto* life = go->GetComponent<UIPlayerLifePanel>();
    const engine::Color c{0.2f, 0.5f, 1, 1};
    life->SetAvatarColor(c);
    life->SetLifeColor(c);
    ASSERT_EQ(life->_lifes, 3);
    // The panel takes the colour 30% of the way to black: (0.2, 0.5, 1) becomes (0.14, 0.35, 0.7).
    EXPECT_TRUE(engine::ApproximatelyEqual(life->_panel->color(), engine::Lerp(c, engine::Color::black, 0.3f)));
    // Lives go from the end of LifeImages: two losses take icons 2 and 1 and leave icon 0. No
    // frames run before the checks, so the icons must change within the call.
    life->LifeDecrease();
    life->LifeDecrease();
    EXPECT_TRUE(life->_life1Dacing->activeSelf()) << "the last life pulses";
    EXPECT_EQ(life->LifeImages[2]->color(), UIPlayerLifePanel::kLostLife);
    EXPECT_FLOAT_EQ(life->LifeImages[1]->transform().localScale().x, 0.6f);
    life->LifeDecrease();
    EXPECT_FALSE(life->_life1Dacing->activeSelf());
    // With no lives left the avatar is washed out 60% towards white, so 0.2 becomes 0.68 and 0.5
    // becomes 0.8.
    EXPECT_TRUE(engine::ApproximatelyEqual(life->_avatarImage->color(), engine::Lerp(c, engine::Color::white, 0.6f)));
    life->Revive();
    EXPECT_EQ(life->_lifes, 3);
    for (auto& icon : life->LifeImages) {
        EXPECT_EQ(icon->color(), c);
        EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1);
    }
    EXPECT_EQ(life->_avatarImage->color(), c);
    EXPECT_FALSE(life->_life1Dacing->activeSelf());
}

TEST_F(WidgetTest, PlayerHandlesAreFiftyDistinctNicknames) {
    const auto& names = utils::Utils::names();
    ASSERT_EQ(names.size(), 50u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 50u);
    int withDigit = 0;
    for (const std::string& n : names) {
        EXPECT_GE(n.size(), 3u) << n;
        EXPECT_LE(n.size(), 12u) << n;
        // The cast matters: the cctype functions are undefined for negative values, which a plain
        // char may hold. This check also rules out spaces and punctuation.
        EXPECT_TRUE(std::all_of(n.begin(), n.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); })) << n;
        EXPECT_TRUE(std::any_of(n.begin(), n.end(), [](char ch) { return std::isupper(static_cast<unsigned char>(ch)); })) << n;
        EXPECT_TRUE(std::any_of(n.begin(), n.end(), [](char ch) { return std::islower(static_cast<unsigned char>(ch)); })) << n;
        withDigit += std::any_of(n.begin(), n.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
    }
    EXPECT_GT(withDigit, 0);
    EXPECT_LT(withDigit, 25) << "a digit now and then, not in most";

    for (int count : {0, 3, 50}) {
        auto picked = utils::Utils::GetRandomName(count);
        EXPECT_EQ(picked.size(), static_cast<std::size_t>(count));
        // A set drops duplicates, so an equal size proves that no name was picked twice; a count
        // of 0 must give an empty list.
        EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()).size(), static_cast<std::size_t>(count));
    }
    EXPECT_EQ(utils::Utils::GetRandomName(60).size(), 50u) << "more than there are: each once";
    auto order = utils::Utils::GenerateRandomNumber(10);
    // The order is random, so sorting first lets the test check that each number from 0 to 9
    // occurs exactly once.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_NE(std::find(names.begin(), names.end(), utils::Utils::GetRandomName()), names.end());
}
