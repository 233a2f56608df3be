/*
 * Sets up the stick figure's animator and guards every later call to it. Attach gives each fighter
 * its own Animator over one shared controller and loads the attack clips. The other functions
 * accept a null animator, and those that need a controller do nothing without one, so a fighter
 * whose assets failed to load still runs, just unanimated. Replacement clips go into an override
 * set created on first use.
 */
#include "game/fighter/stick_figure_anim.hpp"

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"
#include "game/fighter/player_character.hpp"

namespace gameplay {

namespace {
constexpr const char* kController = "anim/fighter";
constexpr const char* kAttackClips[] = {"anim/fighter_attack_punch", "anim/fighter_attack_kick",
                                        "anim/fighter_attack_uppercut"};

// One controller for every fighter, made from its JSON once: animators only read it (each keeps
// its own state and indexes). Made again when the resource is read anew (other assets, a cleared
// cache); a controller that cannot be made is tried, and reported, again each time.
std::shared_ptr<const engine::AnimatorController> FighterController() {
    // Held weakly so that this cache does not keep the JSON alive. Once the resource is dropped,
    // lock() returns null, which differs from the newly loaded pointer and forces a rebuild.
    static std::weak_ptr<const nlohmann::json> madeFrom;
    static std::shared_ptr<const engine::AnimatorController> controller;
    auto json = engine::Resources::LoadJson(kController);
    // Without the JSON even a controller built earlier is not returned.
    if (!json) return nullptr;
    if (!controller || madeFrom.lock() != json) {
        controller = engine::AnimatorController::Load(kController);
        madeFrom = json;
    }
    return controller;
}
}  // namespace

void StickFigureAnim::Attach(engine::GameObject& root, PlayerCharacter& character) {
    auto& animator = root.AddComponent<engine::Animator>();
    if (auto controller = FighterController())
        animator.SetController(controller);
    else
        engine::Log::Error("[gameplay] no stick-figure controller at {}: the fighter will not animate", kController);
    // Clips that fail to load are skipped, not stored as null, so later ones move up: without the
    // kick, the uppercut sits at index 1.
    for (const char* path : kAttackClips)
        if (auto clip = engine::AnimationClip::Load(path)) {
            animator.Prepare(clip);
            character.attackAnimations.push_back(clip);
        }
}

void StickFigureAnim::SetBool(engine::Animator* animator, const engine::AnimatorParameterId& param, bool value) {
    if (animator && animator->controller()) animator->SetBool(param, value);
}

void StickFigureAnim::Play(engine::Animator* animator, std::string_view state, bool fromStart) {
    if (!animator || !animator->controller()) return;
    // Starting over passes time 0; otherwise kKeepTime is passed in place of a start time.
    animator->Play(state, -1, fromStart ? 0.0f : engine::Animator::kKeepTime);
}

// A missing animator reports 1, so a caller can save the speed and restore it later without
// checking.
float StickFigureAnim::Speed(engine::Animator* animator) { return animator ? animator->speed() : 1.0f; }

void StickFigureAnim::SetSpeed(engine::Animator* animator, float speed) {
    if (animator) animator->SetSpeed(speed);
}

void StickFigureAnim::Override(engine::Animator* animator, std::string_view slot,
                               std::shared_ptr<engine::AnimationClip> clip) {
    if (!animator || !animator->controller()) return;
    // The set is made once and then reused, so filling one slot keeps the clip already placed in
    // the other.
    if (!animator->overrideController()) InstallOverrides(animator);
    animator->overrideController()->Set(std::string(slot), std::move(clip));
}

void StickFigureAnim::InstallOverrides(engine::Animator* animator) {
    if (!animator || !animator->sharedController()) return;
    // The base controller stays shared; only the wrapper is new. Calling this again installs an
    // empty set and drops earlier overrides from the animator.
    animator->SetOverrideController(std::make_shared<engine::AnimatorOverrideController>(animator->sharedController()));
}

engine::Animator* StickFigureAnim::Find(engine::GameObject& root) { return root.GetComponentInChildren<engine::Animator>(true); }

}  // namespace gameplay
