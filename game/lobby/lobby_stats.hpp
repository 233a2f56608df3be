#pragma once
// The stats screen: an Attack and a Defense bar over the live lobby fighter, which answers every
// upgrade with an attack swing or its shield and a burst of light. Opened from the lobby's tab
// bar; its back button switches the screen off and the lobby takes over from there.
//
// Object paths (under "LobbyUI/Screens/StatsScreen"): BtnBack; Bars/AttackBar/Panel/BtnUpgrade,
// Bars/DefenseBar/Panel/BtnUpgrade (and .../BtnInfo); tutorial (the first-visit overlay).
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace gameplay {

class Player;
class UI_StatUpgradeBar;

class LobbyStats : public engine::Component {
public:
    static constexpr const char* kBackButton = "BtnBack";
    static constexpr const char* kTutorial = "tutorial";
    static constexpr const char* kAttackBar = "Bars/AttackBar";
    static constexpr const char* kDefenseBar = "Bars/DefenseBar";
    static constexpr const char* kUpgradeButton = "Panel/BtnUpgrade";
    static constexpr float kEffectSeconds = 1.2f;

    // The effect's template until the screen starts, then the one instance it replays.
    engine::Ref<engine::GameObject> eff_StatUp;

    void OnPressBack();

    // The screen under `root` (the lobby's "Lobby/StatsScreen" template).
    static void Build(engine::GameObject& root);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnStatUp(const std::string& stat);
    engine::Routine HideEffectLater();
    Player* player();

    engine::Ref<Player> _player;
    engine::RoutineHandle _effectRoutine;
    engine::Event<std::string>::Token _statUpToken = 0;
};

}  // namespace gameplay
