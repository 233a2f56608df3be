#pragma once
// The stats screen's first visit: the back button stays hidden and the first attack upgrade is
// free; once the attack level moves, the tutorial is passed and the way back returns.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
}

namespace gameplay {

class UI_StatUpgradeBar;

class StatsUpgradeTutorial : public engine::Component {
public:
    engine::Ref<UI_StatUpgradeBar> _attackStatBar;
    engine::Ref<engine::GameObject> btn_back;

protected:
    void OnEnable() override;

private:
    engine::Routine Run();
};

}  // namespace gameplay
