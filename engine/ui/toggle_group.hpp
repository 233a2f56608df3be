#pragma once
// ToggleGroup: at most one of its toggles is on; with allowSwitchOff false, exactly one once any
// is on (tapping the one that is on leaves it on).
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Switches every other toggle off (a toggle calls it when it turns on).
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    const std::vector<Toggle*>& toggles() const { return _toggles; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    std::vector<Toggle*> _toggles;
};

}  // namespace engine
