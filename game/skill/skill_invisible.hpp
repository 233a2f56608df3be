#pragma once
// Skill_Invisible: the user turns nearly transparent; no hit lands on it and its own dashes pass
// through rivals, while its skills still hit. The effect leaves the skill object and lives under
// the user; a second use while it runs adds its lifetime to the running one.
#include <memory>

#include "engine/core/component.hpp"
#include "game/skill/kept_copies.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Material;
}

namespace gameplay {

class Player;
class Skill;

class Skill_Invisible : public engine::Component, public KeptCopies::Reusable {
public:
    // The running effect of a fighter, or null.
    static Skill_Invisible* Instance(const Player& user);

    std::shared_ptr<engine::Material> mat_steelTitan;  // carried by the template, read by nothing
    engine::Ref<Skill> skill;
    float life_time = 0;

    Player* user() const { return _user.get(); }
    void Rearm() override {
        _user = nullptr;
        _running = false;
        life_time = 0;
    }

    static constexpr float kOpacity = 0.4f;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void End();
    // Gone: destroyed, or back below its skill object when that is kept.
    void Leave();
    void Forget();
    engine::Ref<Player> _user;
    bool _running = false;
};

}  // namespace gameplay
