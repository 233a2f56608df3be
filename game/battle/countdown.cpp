/*
 * Runs one routine from start to removal: it waits for each mark's time, shows and logs the mark,
 * then destroys the object after the end time.
 */
#include "game/battle/countdown.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace gameplay {

void Countdown::Start() { StartRoutine(Run()); }

engine::Routine Countdown::Run() {
    const float start = engine::Time::time();
    for (std::size_t i = 0; i < std::size(kMarks); ++i) {
        // Each wait is measured from the common start, not from the previous mark, so late frames
        // do not add up: a "3" shown at 0.52 s still leaves "2" due at 1.5 s.
        co_await engine::WaitUntil([start, i] { return engine::Time::time() - start >= kMarkTimes[i]; });
        _shown = kMarks[i];
        if (label) label->SetText(_shown);
        engine::Log::Info("[gameplay] countdown {}", _shown);
        if (i + 1 == std::size(kMarks)) Go();
    }
    co_await engine::WaitUntil([start] { return engine::Time::time() - start >= kEndTime; });
    OnCountdownEnded();
}

void Countdown::OnCountdownEnded() { engine::Destroy(&gameObject()); }

Countdown& Countdown::Create(engine::Transform* parent) {
    auto& go = engine::GameObject::Create("Countdown", parent);
    auto& countdown = go.AddComponent<Countdown>();
    // A RectTransform on the parent or above it is taken as the sign of a canvas; without one no
    // label is made.
    if (parent && parent->gameObject().GetComponentInParent<engine::RectTransform>()) {
        auto& rect = go.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({900, 400});
        rect.SetAnchoredPosition({0, 200});
        auto& text = go.AddComponent<engine::Text>();
        text.SetFontSize(260);
        text.SetBold(true);
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
        text.SetColor(engine::Color{1, 0.92f, 0.3f});
        countdown.label = &text;
    }
    return countdown;
}

}  // namespace gameplay
