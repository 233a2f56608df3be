#pragma once
// Wind: from time to time a gust blows every fighter sideways, shown by a scrolling picture of
// streaks in front of the arena. A fighter in god mode stands in it; a heavier one drifts less.
//
// Editor ranges (set on the template from Stages/stage_hazards; these are the defaults):
//   strength 3 to 6 m/s² of sideways acceleration: below the friction of standing fighters
//            (0.6 g), so the ground holds them, while airborne fighters drift 1 to 3 units per jump;
//   gusts    2 to 4 s, long enough to read the picture and steer against it;
//   calm     4 to 8 s between gusts.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class RendererComponent;
}

namespace gameplay {

class Stage_EnvWind : public engine::Component {
public:
    engine::Ref<engine::RendererComponent> _windPlane;
    float minWindStr = 3;
    float maxWindStr = 6;
    float minWindTime = 2;
    float maxWindTime = 4;
    float minWindDelay = 4;
    float maxWindDelay = 8;
    float windScrolingSpd = 0.5f;
    engine::Vector3 windDir{0};
    float _windDuration = 0;
    bool _blowing = false;
    engine::Vector2 _scrollingDir{0};

protected:
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Routine Gusts();
    void ShowPicture(bool shown);
};

}  // namespace gameplay
