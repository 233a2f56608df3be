#pragma once
// The fighter's visual child: the stick figure, its animator, its materials and the attachment
// points for head items and skill props. It follows the fighter's callbacks and offers the fighter
// and the skills a few look-changing operations.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_parameter_id.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/fighter/facing_memo.hpp"

namespace engine {
class Animator;
class AnimationClip;
class AnimatorOverrideController;
class Material;
class MeshRenderer;
}  // namespace engine

namespace gameplay {

class Character;
class Player;
class PlayerAnimationEvent;

class PlayerCharacter : public engine::Component {
public:
    std::shared_ptr<const Character> character;
    engine::Ref<Player> player;
    std::shared_ptr<engine::Material> _matEmpty;
    // Slots a limb has room for from the start: the body and the overlays skills put on.
    static constexpr int kMaterialSlots = 3;
    engine::Ref<engine::MeshRenderer> _renderer;  // the body: every limb draws with its materials
    engine::Ref<PlayerAnimationEvent> pAnimEvents;
    std::vector<std::shared_ptr<engine::AnimationClip>> attackAnimations;
    engine::Transform* eqm_head = nullptr;
    engine::Transform* body = nullptr;
    engine::Transform* hand_L = nullptr;
    engine::Transform* hand_R = nullptr;
    engine::Transform* foot_L = nullptr;
    engine::Transform* foot_R = nullptr;
    bool _isAiming = false;
    bool _isLedgeGrab = false;
    std::shared_ptr<engine::AnimatorOverrideController> animatorOverride;

    static constexpr const char* anim_Idle = "Idle";
    static constexpr const char* anim_OnDashing = "OnDashing";
    static constexpr const char* anim_LedgeGrab = "LedgeGrab";
    static constexpr const char* anim_Knock = "Knock";
    static constexpr engine::AnimatorParameterId param_IsGround{"IsGround"};
    static constexpr engine::AnimatorParameterId param_IsAiming{"IsAiming"};
    static constexpr engine::AnimatorParameterId param_IsKnocked{"IsKnocked"};
    static constexpr engine::AnimatorParameterId param_IsDashing{"IsDashing"};
    static constexpr engine::AnimatorParameterId param_IsLedgeGrab{"IsLedgeGrab"};
    static constexpr engine::AnimatorParameterId param_IsShielding{"IsShielding"};

    engine::Animator* animator();
    engine::MeshRenderer* m_renderer() const { return _renderer.get(); }
    // The attachment points for skill props, by attachPart 0 (body) to 4 (right foot).
    engine::Transform* AttachPoint(int attachPart) const;

    void SetColor(engine::Vector4 color);
    engine::Vector4 GetMaterialsColor() const;
    // The fighter's colour, or the material's while the fighter has none.
    engine::Vector4 color() const;
    void SetSkin(std::shared_ptr<engine::Material> matSkin);
    void SetMaterial(int i, std::shared_ptr<engine::Material> mat);
    std::shared_ptr<engine::Material> GetMaterial(int i) const;
    void SetVisible(float val);
    void SetGlow(bool val);
    void StartBlinking(float time);
    void StopBlinking();
    // The hit a player feels: the body flashes white and eases back to its colour over `time`
    // seconds of game time (longer for a strong hit).
    void HitFlash(float time);
    bool isFlashing() const { return _flashing.IsRunning(); }
    void PlayAttack();
    void PlaySkill(std::shared_ptr<engine::AnimationClip> clip);
    float AnimationSpeed();
    void SetAnimationSpeed(float speed);
    void IsGround(bool isGround);
    void FacingDirection(engine::Vector3 dir);
    void ResetAnimator();

    void OnPlayerAttack(engine::Vector3 targetPosition);
    void OnAimingStart();
    void OnAimingEnd();
    void OnDashStart();
    void OnDashEnd();
    void OnKnockStart();
    void OnKnockEnd();
    void OnLedgeGrab();

    // The battle camera's depth, which scales the shakes (far camera, bigger shake); -10 without a
    // camera.
    static float MainCameraZ();

    // Blink counters for tests: how many opacity changes the last blink made.
    int blinkToggles() const { return _blinkToggles; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <class F>
    void ForEachLimb(const std::shared_ptr<engine::Material>& bodyMat, F&& f);

    std::vector<engine::MeshRenderer*> _limbs;  // ForEachLimb's list, kept for its room
    engine::Routine AimShake();
    engine::Routine Blinking(float time);
    engine::Routine Flashing(float time);
    void Subscribe(bool on);

    engine::Animator* _animator = nullptr;
    engine::RoutineHandle _aimShaking;
    engine::RoutineHandle _doBlinking;
    engine::RoutineHandle _flashing;
    bool _subscribed = false;
    int _blinkToggles = 0;
    FacingMemo _facing;
};

}  // namespace gameplay
