/*
 * Builds a text band on its own canvas at run time and removes it after a delay. Show creates the
 * widgets and attaches the component that carries the delay; Start then launches the routine that
 * waits and destroys the canvas object, taking the band and label with it. Each call makes a
 * separate canvas.
 */
#include "game/flow/notice_line.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_image.hpp"

namespace gameplay {

namespace {
constexpr int kSortingOrder = 30000;  // over every screen of the game, under the debug read-outs
}

NoticeLine& NoticeLine::Show(const std::string& text, float seconds) {
    engine::Canvas& canvas = engine::ui::CreateCanvas("NoticeLine", kSortingOrder);
    engine::DontDestroyOnLoad(canvas.gameObject());
    auto& band = engine::ui::CreateImage("Band", canvas.transform(), engine::Color(0.06f, 0.07f, 0.12f, 0.92f));
    band.raycastTarget = false;
    auto* rt = band.GetComponent<engine::RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    // The anchors stretch the band across the top edge, so the width is an inset: -40 leaves 20
    // units free on each side.
    rt->SetSizeDelta({-40, 200});
    rt->SetAnchoredPosition({0, -260});
    auto& label = engine::ui::CreateText("Text", band.transform(), text, 44);
    engine::ui::Fill(*label.GetComponent<engine::RectTransform>());
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetWrap(true);
    label.SetColor(engine::Color(1, 0.93f, 0.75f, 1));
    label.SetRichText(false);
    label.raycastTarget = false;
    engine::Log::Info("[notice] {}", text);
    auto& notice = canvas.gameObject().AddComponent<NoticeLine>();
    // Run reads this for its wait, so it has to be set before Start launches the routine.
    notice._seconds = seconds;
    return notice;
}

void NoticeLine::Start() { StartRoutine(Run()); }

engine::Routine NoticeLine::Run() {
    co_await engine::WaitRealtime(_seconds);
    engine::Destroy(&gameObject());
}

}  // namespace gameplay
