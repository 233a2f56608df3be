#pragma once
// A per-frame timer in game time: the dash and idle-attack cooldowns and every skill slot's
// cooldown. Actions guarded by one are refused while it runs; the HUD reads its progress.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

namespace gameplay {

class Cooldown : public engine::Component {
public:
    engine::Event<> onStart;               // never raised
    engine::Event<float> onCoolingDown;    // raised by FinishCooldown with progress 1
    engine::Event<> onEnd;                 // never raised
    std::string _name;
    float cooldownTime = 0;
    bool paused = false;
    bool isCoolingDown = false;  // read freely; set only through the calls below
    float _t = 0;

    float progress() const;

    // Starts only when not running: a running cooldown is not restarted.
    void StartCooldown();
    // Sets the length and always restarts.
    void StartCooldown(float time);
    void FinishCooldown();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace gameplay
