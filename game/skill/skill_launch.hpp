#pragma once
// SkillLaunch: where a skill object starts and how it gets to its rival, for the skills that do
// not simply fly out of the user's chest:
//   - Sky: it appears `height` above the target (or above the point `reach` ahead of the user
//     when there is none) and comes straight down at the skill's own speed; with `burst` it is
//     harmless on the way down and bursts where it meets the floor (showing `burstEffect`);
//   - Behind: it appears at `offset` in the user's frame (x right, y up, z ahead), e.g. a peel
//     dropped at the heels;
//   - Lob: it is thrown in an arc that comes down on the target's feet (or `reach` ahead) after
//     `flightTime` seconds, and stops where it first meets something to stand on.
// The template block: "SkillLaunch": {"mode": "sky" | "behind" | "lob", ...}.
#include <string>

#include "engine/core/component.hpp"
#include "game/skill/kept_copies.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace gameplay {

class Skill;

class SkillLaunch : public engine::Component, public KeptCopies::Reusable {
public:
    enum class Mode { Sky, Behind, Lob };

    engine::Ref<Skill> skill;
    Mode mode = Mode::Sky;
    float height = 6;                      // Sky
    bool burst = false;                    // Sky
    std::string burstEffect;               // Sky with burst: effect template shown on landing
    engine::Vector3 offset{0, 0, -0.8f};   // Behind
    float flightTime = 0.6f;               // Lob
    float reach = 4;                       // how far ahead the aim point is without a target

    // Puts the skill where it starts; the skill slot calls it as it fires the skill, so the object
    // never shows a frame at the user's chest. Does nothing the second time.
    void Launch();

    bool landed() const { return _landed; }
    void Rearm() override {
        _velocity = engine::Vector3(0);
        _landed = false;
        _placed = false;
    }
    engine::Vector3 velocity() const { return _velocity; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Vector3 AimPoint() const;

    engine::Vector3 _velocity{0};
    bool _landed = false;
    bool _placed = false;
};

}  // namespace gameplay
