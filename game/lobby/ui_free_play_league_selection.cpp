/*
 * Builds the free-play league picker and starts a battle in the chosen league. Build creates one
 * card per league and stores the icons in league order; SetUpIcons later turns each into an open
 * card with a click handler or a locked one. Each enable also scrolls the list to the league that
 * matters at that moment. A click goes through OnSelect to the GameManager, and _selected then
 * blocks further picks and the back button.
 */
#include "game/lobby/ui_free_play_league_selection.hpp"

#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/lobby/ui_league_icon.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

namespace {
constexpr float kCardWidth = 280;
constexpr float kCardGap = 24;
constexpr float kCardHeight = 420;
constexpr engine::Color kLockedIcon{0.1f, 0.1f, 0.1f, 1};
constexpr engine::Color kLockedText{0.5f, 0.5f, 0.5f, 1};
}  // namespace

int UI_FreePlayLeagueSelection::_topLeague() const { return RankManager::youTopLeague; }

// With a top league of 3, leagues 1 to 3 are playable and 4 is locked. _unlockAllLeauge overrides
// the comparison for every league.
bool UI_FreePlayLeagueSelection::IsPlayable(int league) const { return _unlockAllLeauge || _topLeague() >= league; }

// OnEnable calls the same set-up; whichever runs first does the work and the other returns at the
// _setUp test.
void UI_FreePlayLeagueSelection::Start() { SetUpIcons(); }

void UI_FreePlayLeagueSelection::SetUpIcons() {
    if (_setUp) return;
    // Without this flag a second run would add another click handler to each open card. It also
    // means open or locked is decided once per picker, so _unlockAllLeauge has to be set before
    // the first run to affect the cards.
    _setUp = true;
    for (std::size_t k = 0; k < _icons.size(); ++k) {
        UI_LeagueIcon* icon = _icons[k].get();
        // An empty slot is skipped without renumbering, so the icons after it keep their leagues.
        if (!icon) continue;
        const int league = static_cast<int>(k) + 1;
        icon->league = league;
        icon->SetLeague(league);
        auto* button = icon->GetComponent<engine::Button>();
        if (IsPlayable(league)) {
            if (button) {
                engine::Ref<UI_FreePlayLeagueSelection> self = this;
                button->onClick.Add([self, league] {
                    if (self) self->OnSelect(league);
                });
            }
        } else {
            // Comes after SetLeague above, so the locked name and colours have the last word. A
            // locked card gets no click handler at all.
            if (icon->txtName) icon->txtName->SetText(kLockedName);
            icon->SetColor(kLockedIcon, kLockedText);
            if (button) button->SetInteractable(false);
        }
    }
}

void UI_FreePlayLeagueSelection::OnEnable() {
    SetUpIcons();
    ScrollToLeague();
}

void UI_FreePlayLeagueSelection::ScrollToLeague() {
    if (!_scrollRect) return;
    const bool freePlay = GamePlayManager::play_mode == GamePlayManager::PlayMode::FreePlay;
    // In free play the list returns to the league last played there; in other modes it shows the
    // player's top league. Clamped guards the value before it is used as a position.
    const int league = UI_LeagueIcon::Clamped(freePlay ? GamePlayManager::_currentFreePlayLeague : _topLeague());
    // Maps leagues to a 0 to 1 scroll position: league 1 gives 0, league 4 gives 3 * 0.111 = 0.333
    // and league 10 gives 0.999. The clamp holds for any league beyond that.
    _scrollTo = std::clamp(static_cast<float>(league - 1) * kStepPerLeague, 0.0f, 1.0f);
    // A normalized position is turned into an offset from the content and viewport sizes, so the
    // layout must be up to date before it is set.
    engine::UISystem::ForceLayout();
    // Stops leftover inertia from an earlier drag, which would carry the list away from the
    // position set next.
    _scrollRect->StopMovement();
    _scrollRect->SetHorizontalNormalizedPosition(_scrollTo);
}

void UI_FreePlayLeagueSelection::OnSelect(int league) {
    // Playability is tested again because OnSelect is public and can be called without going
    // through a card.
    if (_selected || !IsPlayable(league)) return;
    if (!GameManager::Instance) {
        engine::Log::Warning("[lobby] no game manager: no free-play battle");
        return;
    }
    // Set only once a manager is known to exist, so a failed attempt leaves the picker usable.
    // Nothing in this class clears it again.
    _selected = true;
    GameManager::Instance->GoToFreePlaylMode(league);
}

void UI_FreePlayLeagueSelection::OnBack() {
    if (_selected) return;  // a battle is on its way
    // Hides the picker without destroying it; the next enable skips the set-up and only scrolls.
    gameObject().SetActive(false);
}

void UI_FreePlayLeagueSelection::Build(engine::GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.Stretch();
    UIStyle::Backdrop(root.transform());
    auto& panel = engine::GameObject::Create("Panel", &root.transform());
    panel.AddComponent<engine::RectTransform>().Stretch();

    auto& title = UIStyle::Label("Title", panel.transform(), "FREE PLAY", UIStyle::kTitle, UIStyle::kGold);
    UIStyle::Place(title.rectTransform(), {0.5f, 0.5f}, {0, 520});
    auto& hint = UIStyle::Label("Hint", panel.transform(), "Fight in any league you have beaten.\nNo rank points at stake.",
                                UIStyle::kBody, UIStyle::kTextMuted, false, engine::TextAnchor::MiddleCenter, {900, 150});
    UIStyle::Place(hint.rectTransform(), {0.5f, 0.5f}, {0, 380});

    // The list fills the width between 40-unit margins; the cards sit in a row in its content.
    auto& scrollObj = engine::GameObject::Create("Scroll", &panel.transform());
    auto& scrollRt = scrollObj.AddComponent<engine::RectTransform>();
    scrollRt.SetAnchors({0, 0.5f}, {1, 0.5f});
    // The x anchors span the parent, so -80 means the parent's width less 80. The y anchors
    // coincide, so the height is absolute: 420 + 40 = 460.
    scrollRt.SetSizeDelta({-80, kCardHeight + 40});
    scrollRt.SetAnchoredPosition({0, 20});
    auto& well = scrollObj.AddComponent<engine::UIImage>();
    well.SetSprite(UIStyle::Panel());
    well.SetType(engine::UIImage::Type::Sliced);
    well.SetColor(UIStyle::kPanelDark.WithAlpha(0.85f));
    auto& viewport = engine::GameObject::Create("Viewport", &scrollObj.transform());
    auto& viewportRt = viewport.AddComponent<engine::RectTransform>();
    viewportRt.Stretch({12, 12}, {-12, -12});
    // Clips the cards to the viewport as the wider content slides beneath it.
    viewport.AddComponent<engine::RectMask2D>();
    auto& content = engine::GameObject::Create("Content", &viewport.transform());
    auto& contentRt = content.AddComponent<engine::RectTransform>();
    const int leagues = RankManager::highestLeague;
    // One gap before the first card and one after each card: ten leagues give 24 + 10 * 304 = 3064
    // units.
    const float contentWidth = kCardGap + static_cast<float>(leagues) * (kCardWidth + kCardGap);
    contentRt.SetAnchors({0, 0}, {0, 1});
    // The left pivot matches the left anchor, so an offset of zero shows league 1 at the left
    // edge.
    contentRt.SetPivot({0, 0.5f});
    contentRt.SetSizeDelta({contentWidth, 0});
    contentRt.SetAnchoredPosition({0, 0});

    auto& picker = root.AddComponent<UI_FreePlayLeagueSelection>();
    for (int league = 1; league <= leagues; ++league) {
        auto& card = UIStyle::Button("League" + std::to_string(league), content.transform(), "", UIStyle::kPanelLight,
                                     {kCardWidth, kCardHeight});
        // Each card is placed by its left edge; league 3 starts at 24 + 2 * 304 = 632.
        UIStyle::Place(*card.GetComponent<engine::RectTransform>(), {0, 0.5f},
                       {kCardGap + static_cast<float>(league - 1) * (kCardWidth + kCardGap), 0}, {0, 0.5f});
        auto& icon = UIStyle::Image("Icon", card.transform(), engine::Color::white, UIStyle::Disc(), {210, 210});
        icon.rectTransform().SetAnchoredPosition({0, 70});
        icon.raycastTarget = false;
        auto& name = UIStyle::Label("TxtName", card.transform(), "", UIStyle::kBody, UIStyle::kText, true,
                                    engine::TextAnchor::MiddleCenter, {kCardWidth - 20, 130});
        name.rectTransform().SetAnchoredPosition({0, -115});
        name.raycastTarget = false;
        auto& leagueIcon = card.gameObject().AddComponent<UI_LeagueIcon>();
        leagueIcon.icon = &icon;
        leagueIcon.txtName = &name;
        leagueIcon.league = league;
        // The order of these pushes is what SetUpIcons relies on when it takes index k as league k
        // + 1.
        picker._icons.emplace_back(&leagueIcon);
    }
    auto& scroll = scrollObj.AddComponent<engine::ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    scroll.movementType = engine::ScrollRect::MovementType::Elastic;
    scroll.SetContent(&contentRt);
    scroll.SetViewport(&viewportRt);
    // Until this is set, ScrollToLeague returns without scrolling.
    picker._scrollRect = &scroll;

    auto& back = UIStyle::Button("BtnBack", panel.transform(), "BACK", UIStyle::kPanelLight, {420, 150});
    UIStyle::Place(*back.GetComponent<engine::RectTransform>(), {0.5f, 0.5f}, {0, -420});
    engine::Ref<UI_FreePlayLeagueSelection> self = &picker;
    back.onClick.Add([self] {
        if (self) self->OnBack();
    });
}

}  // namespace gameplay
