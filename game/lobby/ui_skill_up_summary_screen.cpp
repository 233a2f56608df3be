/*
 * Lists the records of the latest skill grant as rows that appear one at a time. Create builds the
 * screen switched off, with a masked window and an empty template grid inside it. Each enabling
 * destroys the previous grid, makes a new one and starts List, which adds the rows and lifts the
 * grid to make room. Update closes the screen on a pointer release once the minimum time has
 * passed, even if List is still running; OnDisable then stops it.
 */
#include "game/lobby/ui_skill_up_summary_screen.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/lobby/ui_skill_up_bar.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

namespace {
// Rows visible at once; the list starts with its first rows at the bottom of the window and
// climbs as rows are added.
constexpr int kVisibleRows = 10;
// The grid starts raised by this many row pitches, so these rows fit before any scrolling.
constexpr int kFirstRowsTogether = 2;

engine::GameObject& MakeGrid(engine::Transform& parent) {
    auto& grid = engine::GameObject::Create("Grid", &parent);
    auto& rt = grid.AddComponent<engine::RectTransform>();
    // Anchored to the window's bottom edge with the pivot on the grid's top, so the y position is
    // the height of the first row's top: 115 * 2 = 230 at the start, with the rows hanging down
    // from there.
    rt.SetAnchors({0.5f, 0}, {0.5f, 0});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({UI_SkillUpSummaryScreen::kRowWidth, UI_SkillUpSummaryScreen::kRowPitch * 12});
    rt.SetAnchoredPosition({0, UI_SkillUpSummaryScreen::kRowPitch * kFirstRowsTogether});
    auto& layout = grid.AddComponent<engine::VerticalLayoutGroup>();
    // 105 is the row height set in UI_SkillUpBar::Create, which leaves a gap of 10 between rows.
    layout.spacing = UI_SkillUpSummaryScreen::kRowPitch - 105;
    layout.childAlignment = engine::TextAnchor::UpperCenter;
    return grid;
}
}  // namespace

int UI_SkillUpSummaryScreen::rows() const { return _grid ? _grid->transform().childCount() : 0; }

void UI_SkillUpSummaryScreen::OnEnable() {
    StopAllRoutines();
    if (_gridTemplate) _gridTemplate->SetActive(false);
    if (_grid) engine::Destroy(_grid.get());
    // The new grid goes beside the template, under the window's mask.
    if (_gridTemplate && _gridTemplate->transform().parent()) {
        _grid = &MakeGrid(*_gridTemplate->transform().parent());
        _grid->SetActive(true);
    }
    _shownAt = engine::Time::time();
    _listing = StartRoutine(List());
}

void UI_SkillUpSummaryScreen::OnDisable() { StopAllRoutines(); }

engine::Routine UI_SkillUpSummaryScreen::List() {
    // Rows made while this screen is still being switched on would not be running yet.
    co_await engine::NextFrame();
    if (!_grid) co_return;
    auto* rt = _grid->GetComponent<engine::RectTransform>();
    // A copy: a grant while the list is shown must not change what is being listed.
    const std::vector<SkillInfo::LastUpdatedInfo> records = SkillManager::last_GotSkill_list;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Checked again after each wait, as the grid may have been destroyed in the meantime.
        if (!_grid) co_return;
        UI_SkillUpBar& row = UI_SkillUpBar::Create(_grid->transform(), kRowWidth);
        row.gameObject().SetName("Row" + std::to_string(i + 1));
        row.SetSkill(records[i]);
        // Lifts the grid by one pitch for the row that comes next, so the last row causes no lift.
        // Five rows give three lifts and a top at 575, which is 5 * 115. Twelve rows end at 1380,
        // above the 1150 high window, so the first two are cut off by the mask.
        if (i + 1 >= kFirstRowsTogether && i + 1 < records.size() && rt) {
            const engine::Vector2 target = rt->anchoredPosition() + engine::Vector2(0, kRowPitch);
            for (float t = 0; t < 1;) {
                t += 16 * engine::Time::deltaTime();
                const engine::Vector2 at = rt->anchoredPosition();
                rt->SetAnchoredPosition(at + (target - at) * std::min(t, 1.0f));
                co_await engine::NextFrame();
            }
            // Lands on the exact spot, because the next row's target is measured from it.
            rt->SetAnchoredPosition(target);
        }
    }
}

void UI_SkillUpSummaryScreen::Update() {
    if (engine::Time::time() - _shownAt > kMinShowSeconds && engine::Input::GetPointerUp()) {
        // Hidden before the event is raised, so listeners find the screen already switched off.
        gameObject().SetActive(false);
        onClose.Raise();
    }
}

UI_SkillUpSummaryScreen& UI_SkillUpSummaryScreen::Create(engine::Transform& parent) {
    auto& root = engine::GameObject::Create("SkillUpSummary", &parent);
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& screen = root.AddComponent<UI_SkillUpSummaryScreen>();
    UIStyle::Backdrop(root.transform(), UIStyle::kPanelDark);
    auto& title = UIStyle::Label("Title", root.transform(), "SKILLS UP", UIStyle::kTitle, UIStyle::kGold, true,
                                 engine::TextAnchor::MiddleCenter, {900, 130});
    // The window is 1150 high and centred, so its top edge is at 575 and the title sits at 685;
    // the hint below is placed the same way, 80 under the bottom edge at -655.
    UIStyle::Place(title.rectTransform(), {0.5f, 0.5f}, {0, kRowPitch * kVisibleRows * 0.5f + 110});
    title.raycastTarget = false;

    auto& window = engine::GameObject::Create("Window", &root.transform());
    auto& windowRt = window.AddComponent<engine::RectTransform>();
    windowRt.SetSizeDelta({kRowWidth + 20, kRowPitch * kVisibleRows});
    windowRt.SetAnchoredPosition({0, 0});
    window.AddComponent<engine::RectMask2D>();
    auto& grid = MakeGrid(window.transform());
    grid.SetActive(false);
    screen._gridTemplate = &grid;

    auto& hint = UIStyle::Label("TapHint", root.transform(), "TAP TO CLOSE", UIStyle::kBody, UIStyle::kTextMuted, true,
                                engine::TextAnchor::MiddleCenter, {900, 80});
    UIStyle::Place(hint.rectTransform(), {0.5f, 0.5f}, {0, -kRowPitch * kVisibleRows * 0.5f - 80});
    hint.raycastTarget = false;
    root.SetActive(false);
    return screen;
}

}  // namespace gameplay
