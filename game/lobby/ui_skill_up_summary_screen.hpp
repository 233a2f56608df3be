#pragma once
// What the latest grant did: one row per skill that gained copies, listed one after the other
// while the list scrolls up. A tap (after a second, so the last tap on the result does not
// close it) hides it and raises onClose.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace gameplay {

class UI_SkillUpSummaryScreen : public engine::Component {
public:
    static constexpr float kRowPitch = 115;
    static constexpr float kRowWidth = 900;
    static constexpr float kMinShowSeconds = 1.0f;

    engine::Ref<engine::GameObject> _gridTemplate;  // the empty row grid that each showing copies
    engine::Ref<engine::GameObject> _grid;          // this showing's copy
    engine::Event<> onClose;

    bool listing() const { return _listing.IsRunning(); }
    int rows() const;

    // The screen under `parent`, switched off (the login bonus puts one on its own popup too).
    static UI_SkillUpSummaryScreen& Create(engine::Transform& parent);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine List();
    engine::RoutineHandle _listing;
    float _shownAt = 0;
};

}  // namespace gameplay
