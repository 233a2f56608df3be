#pragma once
// The stick figure's animator: its states ("Idle", "OnDashing", "LedgeGrab", "Knock", "Attack",
// "Skill"), bool parameters and the two replaceable clips "player_attack" and "player_skill". The
// character speaks to it only through these calls, so the clips and the controller stay in one
// place.
#include <memory>
#include <string_view>

#include "engine/anim/animator_parameter_id.hpp"

namespace engine {
class AnimationClip;
class Animator;
class GameObject;
}  // namespace engine

namespace gameplay {

class PlayerCharacter;

struct StickFigureAnim {
    // Adds the animator with its controller and clips to the character's root.
    static void Attach(engine::GameObject& root, PlayerCharacter& character);

    static void SetBool(engine::Animator* animator, const engine::AnimatorParameterId& param, bool value);
    static void Play(engine::Animator* animator, std::string_view state, bool fromStart);
    static float Speed(engine::Animator* animator);
    static void SetSpeed(engine::Animator* animator, float speed);
    // Puts `clip` in the replaceable slot `slot` of this character's own override set.
    static void Override(engine::Animator* animator, std::string_view slot, std::shared_ptr<engine::AnimationClip> clip);
    // Wraps the controller in a fresh override set (one per character, so overrides stay its own).
    static void InstallOverrides(engine::Animator* animator);
    static engine::Animator* Find(engine::GameObject& root);
};

}  // namespace gameplay
