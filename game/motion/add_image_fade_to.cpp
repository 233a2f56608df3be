/*
 * Runs the fade as one routine, started on enable and stopped on disable. Switching the object off
 * midway leaves the image at the opacity it had reached.
 */
#include "game/motion/add_image_fade_to.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/graphic.hpp"

namespace gameplay::utils {

void AddImageFadeTo::OnEnable() { _fade = StartRoutine(Fade()); }

void AddImageFadeTo::OnDisable() { StopRoutine(_fade); }

engine::Routine AddImageFadeTo::Fade() {
    auto* image = GetComponent<engine::Graphic>();
    if (!image) co_return;
    // The colour is read once, before the delay, so a colour set from elsewhere during the fade is
    // overwritten.
    const engine::Color start = image->color().WithAlpha(from);
    const engine::Color end = image->color().WithAlpha(to);
    image->SetColor(start);
    if (delay > 0) {
        if (unscaledTime)
            co_await engine::WaitRealtime(delay);
        else
            co_await engine::Wait(delay);
    }
    float t = 0;
    while (t < time) {
        co_await engine::NextFrame();
        t += unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        const float k = engine::Clamp01(time > 0 ? t / time : 1);
        image->SetColor(start + (end - start) * k);
    }
    // Lands exactly on the end opacity; with a time of 0 the loop is skipped and this line does
    // the whole change.
    image->SetColor(end);
}

}  // namespace gameplay::utils
