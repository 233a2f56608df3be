#pragma once
// A number that rises from a hit fighter and fades: white and small for ordinary hits, yellow,
// large and longer for critical ones and for hits too big to print.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/color.hpp"

namespace engine {
class Text;
}

namespace gameplay {

class UI_DamageNumber : public engine::Component {
public:
    static constexpr float kMaxShown = 9999;
    static constexpr engine::Color kCriticalColor = engine::Color::yellow;
    static constexpr float kCriticalSize = 0.8f;
    static constexpr float kNormalSize = 0.4f;
    static constexpr float kCriticalSeconds = 1.0f;
    static constexpr float kNormalSeconds = 0.5f;
    static constexpr float kRise = 0.2f;

    engine::Ref<engine::Text> _txt;
    std::function<void(UI_DamageNumber&)> _onEnded;

    void Show(float damage, bool isCritical, std::function<void(UI_DamageNumber&)> onEnded);
    float duration() const { return _duration; }

    static void Build(engine::GameObject& root);

private:
    engine::Routine Run();
    float _duration = kNormalSeconds;
    engine::RoutineHandle _run;
};

}  // namespace gameplay
