/*
 * Shows the skills won in a draw as cards that fly one after another to a grid, shake, turn over
 * and then float in place. Create builds the hidden screen once; ShowResult can then be called
 * repeatedly, and it clears the earlier cards and starts one Fly routine per card plus one for the
 * glow. GrowGlow sets the rotation speed that Update applies each frame. The tap hint appears once
 * allRevealed holds, and disabling the screen stops the routines.
 */
#include "game/lobby/skill_gacha_result_screen.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/ui_motion.hpp"
#include "game/lobby/ui_skill_card.hpp"
#include "game/progress/skill_info.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

namespace {
// Number of places in the grid. A list given to ShowResult must not be longer: a card without a
// place is not turned over and keeps allRevealed false.
constexpr int kCards = 10;
constexpr engine::Vector2 kCardSize{172, 232};
constexpr engine::Vector2 kCellSpacing{16, 60};
constexpr float kShakeRange = 30;
constexpr float kFloatHeight = 20;

engine::Transform& Layer(const char* name, engine::Transform& parent) {
    auto& go = engine::GameObject::Create(name, &parent);
    go.AddComponent<engine::RectTransform>().Stretch();
    return go.transform();
}
}  // namespace

// The empty case needs its own answer, because all_of is true for an empty list and would report a
// finished reveal before there are cards. A card that no longer exists counts as not revealed.
bool SkillGachaResultScreen::allRevealed() const {
    if (_cards.empty()) return false;
    return std::all_of(_cards.begin(), _cards.end(),
                       [](const engine::Ref<UI_SkillCard>& c) { return c && c->revealed(); });
}

void SkillGachaResultScreen::ShowResult(const std::vector<SkillInfo*>& list) {
    gameObject().SetActive(true);
    // Stops the Fly routines of an earlier draw before their cards are destroyed, since those
    // routines hold on to the cards' transforms.
    StopAllRoutines();
    for (auto& c : _cards)
        if (c) engine::Destroy(&c->gameObject());
    _cards.clear();
    if (_tapHint) _tapHint->SetActive(false);
    // The grid's places and the start point need their final positions now, because cards are put
    // at the start point in this same call.
    engine::UISystem::ForceLayout();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const SkillInfo* info = list[i];
        if (!info) continue;
        // Cards with a rarity above 1 go into the second container, which Create adds after the
        // first so that they pass over the common ones.
        engine::Transform* into = info->rarity > 1 ? _cardContainer2.get() : _cardContainer1.get();
        if (!into) continue;
        UI_SkillCard& card = UI_SkillCard::Create(*into, kCardSize);
        card.gameObject().SetName("Card" + std::to_string(i + 1));
        card.SetIcon(HudArt::Icon(SkillInfo::IconPath(info->id)));
        card.SetSkillName(info->name);
        card.SetRarity(info->rarity);
        // Reads the count as it is at this moment. The same new skill twice in one list is marked
        // new on both cards.
        card.SetIsNew(info->count == 0);
        card.HideCard();
        if (_startPoint) card.transform().SetPosition(_startPoint->position());
        card.transform().SetLocalScale(engine::Vector3(0.6f));
        _cards.emplace_back(&card);
        // The index in the list picks both the place and the delay, so a null entry leaves its
        // place empty and its turn in the sequence unused instead of moving later cards up.
        StartRoutine(Fly(&card, static_cast<int>(i), kFirstCardDelay + kCardInterval * static_cast<float>(i)));
    }
    if (_bgGlow) StartRoutine(GrowGlow());
}

// Moves one card through its whole life on screen: wait, fly to the place, shake, turn over, float
// until the card or the screen goes away.
engine::Routine SkillGachaResultScreen::Fly(engine::Ref<UI_SkillCard> card, int index, float delay) {
    co_await engine::WaitRealtime(delay);
    if (!card || !_gridGroup || index >= _gridGroup->childCount()) co_return;
    engine::Transform* slot = _gridGroup->children()[static_cast<std::size_t>(index)];
    // The flight and the shake use this reference without testing the card again. That holds
    // because ShowResult stops the routines before it destroys cards.
    engine::Transform& t = card->transform();
    // Takes about a fifth of a second. Each step starts from the current position, so the card
    // slows down as it nears the place. The loop runs past 1 so that the last step uses a full 1
    // and lands exactly on it.
    for (float k = 0; k < 1.01f;) {
        k += 5 * engine::Time::deltaTime();
        t.SetPosition(engine::Lerp(t.position(), slot->position(), std::min(k, 1.0f)));
        co_await engine::NextFrame();
    }
    // Canvas units to the screen's pixels, for the shake and the float.
    const float unit = t.lossyScale().y / std::max(t.localScale().y, 0.0001f);
    // Shakes for about a second. Each frame picks a new target up to 30 canvas units along x and y
    // from the place, and the card goes part of the way there, about a sixth at 60 frames per
    // second.
    for (float k = 0; k < 1.01f;) {
        k += engine::Time::deltaTime();
        const engine::Vector3 shake(engine::Random::Range(0.0f, kShakeRange), engine::Random::Range(0.0f, kShakeRange),
                                    0);
        t.SetPosition(engine::Lerp(t.position(), slot->position() + shake * unit,
                                   std::min(10 * engine::Time::deltaTime(), 1.0f)));
        co_await engine::NextFrame();
    }
    card->Show();
    // The card that completes the set brings up the hint. The loop below checks again each frame,
    // for cards that report revealed only later.
    if (_tapHint && allRevealed()) _tapHint->SetActive(true);
    // A random pace per card, one full swing in about 3 to 6 seconds, so the cards do not float in
    // step.
    const float d = engine::Random::Range(1.0f, 2.0f);
    while (card && gameObject().activeInHierarchy()) {
        const engine::Vector3 up(0, kFloatHeight * std::sin(engine::Time::unscaledTime() * d) * unit, 0);
        // The card follows its target slowly, so it covers less than the full 20 units and slides
        // back from the shake without a jump.
        t.SetPosition(engine::Lerp(t.position(), slot->position() + up, std::min(engine::Time::deltaTime(), 1.0f)));
        if (_tapHint && !_tapHint->activeSelf() && allRevealed()) _tapHint->SetActive(true);
        co_await engine::NextFrame();
    }
}

// Grows the glow from nothing to three times its size in about two seconds while it spins at 90
// degrees per second. The caller checks that _bgGlow is set.
engine::Routine SkillGachaResultScreen::GrowGlow() {
    _rotateSpeed = 90;
    _bgGlow->SetLocalScale(engine::Vector3(0));
    for (float t = 0; t < 1.01f;) {
        t += 0.5f * engine::Time::unscaledDeltaTime();
        _bgGlow->SetLocalScale(engine::Lerp(_bgGlow->localScale(), engine::Vector3(3), std::min(t, 1.0f)));
        co_await engine::NextFrame();
    }
    // Has no end of its own; StopAllRoutines in OnDisable or in the next ShowResult ends it. The
    // spin eases from 90 down towards 5.
    while (true) {
        _rotateSpeed = engine::Lerp(_rotateSpeed, 5.0f, std::min(2 * engine::Time::unscaledDeltaTime(), 1.0f));
        co_await engine::NextFrame();
    }
}

void SkillGachaResultScreen::Update() {
    if (_bgGlow) {
        engine::Vector3 e = _bgGlow->localEulerAngles();
        e.z -= _rotateSpeed * engine::Time::deltaTime();
        _bgGlow->SetLocalEulerAngles(e);
    }
}

void SkillGachaResultScreen::OnDisable() { StopAllRoutines(); }

// Builds the screen once and returns it switched off; ShowResult switches it on. The order of
// creation sets what lies in front: backdrop, glow, title, grid, cards, hint.
SkillGachaResultScreen& SkillGachaResultScreen::Create(engine::Transform& parent) {
    auto& root = engine::GameObject::Create("SkillGachaResultScreen", &parent);
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& screen = root.AddComponent<SkillGachaResultScreen>();
    UIStyle::Backdrop(root.transform(), UIStyle::kPanelDark.WithAlpha(0.97f));

    auto& glow = UIStyle::Image("BgGlow", root.transform(), UIStyle::kGold.WithAlpha(0.35f),
                                HudArt::Icon(UI_SkillCard::kGlowPath), {420, 420});
    glow.raycastTarget = false;
    glow.rectTransform().SetAnchoredPosition({0, 60});
    screen._bgGlow = &glow.transform();

    auto& title = UIStyle::Label("Title", root.transform(), "NEW SKILLS!", UIStyle::kTitle, UIStyle::kGold, true,
                                 engine::TextAnchor::MiddleCenter, {900, 130});
    UIStyle::Place(title.rectTransform(), {0.5f, 0.5f}, {0, 440});
    title.raycastTarget = false;

    // Two rows of five places; the cards fly to them.
    auto& grid = engine::GameObject::Create("Grid", &root.transform());
    auto& gridRt = grid.AddComponent<engine::RectTransform>();
    // Exactly the room for five by two cells: 172 * 5 + 16 * 4 = 924 wide and 232 * 2 + 60 = 524
    // high. Keep it in line with kCards and the column count.
    gridRt.SetSizeDelta({kCardSize.x * 5 + kCellSpacing.x * 4, kCardSize.y * 2 + kCellSpacing.y});
    gridRt.SetAnchoredPosition({0, 60});
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = kCardSize;
    layout.spacing = kCellSpacing;
    layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 5;
    for (int i = 0; i < kCards; ++i) {
        // Empty objects that only mark positions. The cards live in separate containers, because
        // the grid's layout would otherwise position them itself and work against the flight.
        auto& place = engine::GameObject::Create("Place" + std::to_string(i + 1), &grid.transform());
        place.AddComponent<engine::RectTransform>().SetSizeDelta(kCardSize);
    }
    screen._gridGroup = &grid.transform();

    auto& start = engine::GameObject::Create("StartPoint", &root.transform());
    auto& startRt = start.AddComponent<engine::RectTransform>();
    startRt.SetSizeDelta({10, 10});
    UIStyle::Place(startRt, {0.5f, 0}, {0, 260});
    screen._startPoint = &start.transform();

    screen._cardContainer1 = &Layer("Cards1", root.transform());
    screen._cardContainer2 = &Layer("Cards2", root.transform());

    auto& hint = UIStyle::Label("TapHint", root.transform(), "TAP TO CONTINUE", UIStyle::kBody, UIStyle::kText, true,
                                engine::TextAnchor::MiddleCenter, {900, 80});
    UIStyle::Place(hint.rectTransform(), {0.5f, 0.5f}, {0, -380});
    hint.raycastTarget = false;
    hint.gameObject().AddComponent<UIPulse>().amplitude = 0.05f;
    hint.gameObject().SetActive(false);
    screen._tapHint = &hint.gameObject();
    root.SetActive(false);
    return screen;
}

}  // namespace gameplay
