/*
 * A passive row: each setter stores its value where there is a getter for it and passes it to the
 * matching widget if that is wired up. The getters therefore report the right data even when a
 * label is missing.
 */
#include "game/hud/ui_ranking_list_bar.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"

namespace gameplay::utils {

engine::CanvasGroup* UI_RankingListBar::canvasGroup() {
    // Looked up on first use and added if the object has none, so SetAlpha works on a row built
    // without a group.
    if (!_canvasGroup) {
        _canvasGroup = GetComponent<engine::CanvasGroup>();
        if (!_canvasGroup) _canvasGroup = &gameObject().AddComponent<engine::CanvasGroup>();
    }
    return _canvasGroup.get();
}

// Reads the cached group without creating one, so it reports 1 until SetAlpha has run.
float UI_RankingListBar::alpha() const { return _canvasGroup ? _canvasGroup->alpha : 1.0f; }

void UI_RankingListBar::SetName(const std::string& name) {
    _name = name;
    if (_txtName) _txtName->SetText(name);
}

void UI_RankingListBar::SetRank(int rank) {
    _rank = rank;
    if (_txtRankNumber) _txtRankNumber->SetText(std::to_string(rank));
}

void UI_RankingListBar::SetRankPoint(int points) {
    _points = points;
    if (_txtRankPoints) _txtRankPoints->SetText(std::to_string(points));
}

void UI_RankingListBar::SetBarColor(const engine::Color& color) {
    if (_bar) _bar->SetColor(color);
}

void UI_RankingListBar::SetAlpha(float alpha) { canvasGroup()->alpha = alpha; }

void UI_RankingListBar::SetAvatar(int id) {
    _avatar = id;
    HudArt::SetAvatar(_avatarImage.get(), id);
}

void UI_RankingListBar::ShowBarEffect() {
    if (_barEffect) _barEffect->SetActive(true);
}

}  // namespace gameplay::utils
