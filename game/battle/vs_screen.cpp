/*
 * Lays out the versus card in code and fills it once from the battle's static state. Create builds
 * the two sides and links their images and texts; Start then looks both characters up in the
 * roster and writes the points. Since the links are made after AddComponent, Start has to run
 * later than that call: with the references still null it would skip the icons and points. Changes
 * to the ids or points after Start do not reach the card.
 */
#include "game/battle/vs_screen.hpp"

#include <fmt/format.h>

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/progress/character.hpp"
#include "game/progress/character_data_base.hpp"
#include "game/progress/rank_manager.hpp"

namespace gameplay {

namespace {
// The tint is applied even if no sprite loads, so a missing picture leaves a tinted image rather
// than an error.
void ShowIcon(engine::UIImage* image, const std::string& path, const engine::Color& tint) {
    if (!image) return;
    if (auto sprite = path.empty() ? nullptr : engine::Sprite::Load(path)) image->SetSprite(sprite);
    image->SetColor(tint);
}
}  // namespace

void VSScreen::Start() {
    if (!animator) animator = GetComponent<engine::Animator>();
    // Loaded at the first Start and shared by later cards, so the resource is read once per run.
    // It is loaded even if this card brings its own roster.
    static CharacterDataBase designed = CharacterDataBase::FromResource();
    CharacterDataBase& roster = _characterDataBase ? *_characterDataBase : designed;

    // An id the roster does not know, or an entry without a character, leaves the icon as Create
    // made it.
    if (auto* data = roster.GetCharacterData(GamePlayManager::playerCharacterID); data && data->character)
        ShowIcon(p1.get(), data->character->iconSprite, engine::Color::white);
    if (bpText1) bpText1->SetText(fmt::format("{}", RankManager::youRankPoints));

    const int ai = GamePlayManager::aiCharacterID;
    if (auto* data = roster.GetCharacterData(ai); data && data->character) {
        // The default character faces itself: its second picture, in red.
        if (ai == 0)
            ShowIcon(p2.get(), data->character->iconSprite2, {1, 0, 0, 1});
        else
            ShowIcon(p2.get(), data->character->iconSprite, engine::Color::white);
    }
    if (bpText2) bpText2->SetText(fmt::format("{}", GamePlayManager::aiBP));
}

VSScreen& VSScreen::Create(engine::Transform& parent) {
    using engine::ui::CreateImage;
    using engine::ui::CreateText;
    auto& root = engine::ui::CreateRect("VSScreen", parent, {1080, 700});
    auto& vs = root.gameObject().AddComponent<VSScreen>();
    auto& back = CreateImage("Back", root.transform(), {0.08f, 0.08f, 0.12f, 0.9f});
    engine::ui::Fill(back.rectTransform());
    // Mirrors the two sides about the centre: the player's icon and points sit at x = -300, the
    // opponent's at x = 300.
    const float side[] = {-1, 1};
    for (int i = 0; i < 2; ++i) {
        auto& icon = CreateImage(i == 0 ? "P1" : "P2", root.transform());
        icon.rectTransform().SetSizeDelta({320, 320});
        icon.rectTransform().SetAnchoredPosition({300 * side[i], 60});
        auto& points = CreateText(i == 0 ? "BP1" : "BP2", root.transform(), "", 56);
        points.rectTransform().SetSizeDelta({400, 80});
        points.rectTransform().SetAnchoredPosition({300 * side[i], -190});
        points.SetAlignment(engine::TextAnchor::MiddleCenter);
        (i == 0 ? vs.p1 : vs.p2) = &icon;
        (i == 0 ? vs.bpText1 : vs.bpText2) = &points;
    }
    auto& label = CreateText("VS", root.transform(), "VS", 140);
    label.rectTransform().SetSizeDelta({300, 200});
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetBold(true);
    return vs;
}

}  // namespace gameplay
