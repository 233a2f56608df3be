#pragma once
// The physics layers of the fight and the one collision matrix between them. The game calls
// PhysicsLayers::Setup() once at start-up (and tests that build fighters call it too).
namespace gameplay {

struct PhysicsLayers {
    static constexpr int kDefault = 0;      // skill objects, traps, props, the practice dummy
    // Hurt boxes and attack areas sit on the engine's "ignore ray cast" layer, so a fighter's front
    // probe meets bodies, ledges and walls rather than the hurt box around a body.
    static constexpr int kHitVolume = 2;
    static constexpr int kPlayer = 7;       // fighters at rest
    static constexpr int kGround = 8;       // static ground and platforms
    static constexpr int kCarrier = 9;      // platforms that carry fighters
    static constexpr int kDashing = 12;     // dashing fighters
    static constexpr int kSkill = 13;       // skill objects in flight (SkillLayers says what they meet)


    static void Setup();
};

}  // namespace gameplay
