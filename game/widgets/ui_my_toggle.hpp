#pragma once
// A two-state picture over a toggle: one object shown while on, another (optional) while off,
// in place of the toggle's own check mark.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace gameplay {

class UIMyToggle : public engine::Component {
public:
    engine::Ref<engine::GameObject> _isOn;
    engine::Ref<engine::GameObject> _isOff;
    engine::Ref<engine::Toggle> _toggle;

    void Apply(bool on);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _found = false;
    engine::Event<bool>::Token _token = 0;
};

}  // namespace gameplay
