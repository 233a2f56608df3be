/*
 * Keeps one frame-rate label alive across scenes. Awake claims the shared instance and builds the
 * text, Update refreshes it about once a second, and OnDestroy gives the claim up.
 */
#include "game/debug/fps_display.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"

namespace orvane::utilz {

// Above every screen of the game, the debug panel included.
constexpr int kSortingOrder = 32000;

FPSDisplay& FPSDisplay::Create() {
    engine::Canvas& canvas = engine::ui::CreateCanvas("FPSDisplay", kSortingOrder);
    return canvas.gameObject().AddComponent<FPSDisplay>();
}

int FPSDisplay::RateOf(float realSeconds) {
    // Written as a negated test so that NaN also gives 0, along with zero and negative times. A
    // 0.016 s frame gives 62.5, cut to 62, and so 63.
    if (!(realSeconds > 0)) return 0;
    return static_cast<int>(1.0f / realSeconds) + 1;
}

void FPSDisplay::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    engine::Text& t = engine::ui::CreateText("fps", transform(), "fps:", static_cast<float>(fontSize));
    t.SetColor({0, 1, 0, 1});
    t.SetWrap(false);
    engine::RectTransform* rt = t.GetComponent<engine::RectTransform>();
    // A 100 x 20 box, 10 units in from the top-left corner.
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({100, 20});
    rt->SetAnchoredPosition({10, -10});
    _text = &t;
}

void FPSDisplay::Update() {
    // Keeps a duplicate, which has no label, from counting until it is removed.
    if (instance != this) return;
    _sinceUpdate += engine::Time::deltaTime();
    if (_sinceUpdate < 1) return;
    _sinceUpdate = 0;
    fps = RateOf(engine::Time::unscaledDeltaTime());
    if (auto* t = _text.get()) t->SetText("fps:" + std::to_string(fps));
}

void FPSDisplay::OnDestroy() {
    // A duplicate being destroyed must not clear the claim of the surviving one.
    if (instance == this) instance = nullptr;
}

}  // namespace orvane::utilz
