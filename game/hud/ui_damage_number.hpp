#pragma once
// A number that rises from a hit fighter and fades: white and small for ordinary hits, yellow,
// large and longer for critical ones and for hits too big to print.
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/color.hpp"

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
    // Where the number comes to rest once it has risen, and the size it is printed at: what the
    // spawner needs to keep the next number clear of it.
    const engine::Vector3& restingPosition() const { return _resting; }
    float fontSize() const;
    // The text a hit of `damage` prints, and whether it is the large yellow kind.
    static std::string Label(float damage);
    static bool IsBig(float damage, bool isCritical) { return damage > kMaxShown || isCritical; }

    static void Build(engine::GameObject& root);

private:
    engine::Routine Run();
    float _duration = kNormalSeconds;
    engine::Vector3 _resting{};
    engine::RoutineHandle _run;
};

}  // namespace gameplay
