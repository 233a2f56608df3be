#pragma once
// Skill_SteelTitan: the user turns to steel. It takes a tenth of each hit's damage, no hit knocks it
// back, and its dashes are half as long. The effect leaves the skill object and lives under the
// user; a second use while it runs adds its lifetime to the running one.
#include <memory>

#include "engine/core/component.hpp"
#include "game/skill/kept_copies.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Material;
}

namespace gameplay {

class Player;
class Skill;

class Skill_SteelTitan : public engine::Component, public KeptCopies::Reusable {
public:
    // The steel overlay put in the character's third material slot. Its base alpha is 1/15, so
    // the "_Alpha" the fade-in drives from 0 to 15 sweeps its opacity from clear to solid.
    std::shared_ptr<engine::Material> mat_steelTitan;
    engine::Ref<Skill> skill;
    float life_time = 0;

    static constexpr int kMaterialSlot = 2;
    static constexpr float kDamageMult = 0.1f;
    static constexpr float kWeightMult = 0.5f;
    static constexpr float kAlphaScale = 15;

    Player* user() const { return _user.get(); }
    bool running() const { return _running; }
    void Rearm() override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine FadeIn();
    void End();
    // Gone: destroyed, or back below its skill object when that is kept.
    void Leave();
    void Restore();
    engine::Ref<Player> _user;
    bool _running = false;
};

}  // namespace gameplay
