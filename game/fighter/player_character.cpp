/*
 * Gives a fighter its look by turning gameplay events into animation states, material changes and
 * small shakes. Start subscribes to the fighter's events and OnDestroy unsubscribes; in between,
 * the handlers set animator flags and play states, while Update keeps the ground flag current.
 * Colour, opacity and glow are written to the body's material, which the limbs share. Flash, blink
 * and aim shake are routines that run across frames, each with its own handle so that a new one
 * replaces the old.
 */
#include "game/fighter/player_character.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/stick_figure_anim.hpp"

namespace gameplay {

using engine::Vector3;
using engine::Vector4;

float PlayerCharacter::MainCameraZ() {
    if (engine::Camera* cam = engine::Camera::main()) return cam->transform().position().z;
    return -10;
}

void PlayerCharacter::Awake() {
    // The search starts at the parent, so the fighter has to sit above this object in the
    // hierarchy.
    if (engine::Transform* parent = transform().parent()) player = parent->gameObject().GetComponentInParent<Player>();
}

engine::Animator* PlayerCharacter::animator() {
    // The result is kept once found; until then each call searches again.
    if (!_animator) _animator = StickFigureAnim::Find(gameObject());
    return _animator;
}

engine::Transform* PlayerCharacter::AttachPoint(int attachPart) const {
    switch (attachPart) {
        case 0: return body;
        case 1: return hand_L;
        case 2: return hand_R;
        case 3: return foot_L;
        case 4: return foot_R;
        default: return nullptr;
    }
}

void PlayerCharacter::Subscribe(bool on) {
    Player* p = player.get();
    // The flag makes repeated calls harmless: each handler is added once, and nothing is removed
    // that was not added. It changes only when there is a fighter to subscribe to.
    if (!p || on == _subscribed) return;
    _subscribed = on;
    if (on) {
        p->event_AttackHitTarget.Add(this, &PlayerCharacter::OnPlayerAttack);
        p->event_AimingStart.Add(this, &PlayerCharacter::OnAimingStart);
        p->event_AimingEnd.Add(this, &PlayerCharacter::OnAimingEnd);
        p->event_DashStart.Add(this, &PlayerCharacter::OnDashStart);
        p->event_DashEnd.Add(this, &PlayerCharacter::OnDashEnd);
        p->event_KnockStart.Add(this, &PlayerCharacter::OnKnockStart);
        p->event_KnockEnd.Add(this, &PlayerCharacter::OnKnockEnd);
        p->event_LedgeGrab.Add(this, &PlayerCharacter::OnLedgeGrab);
        p->event_OnOut.Add(this, &PlayerCharacter::ResetAnimator);
    } else {
        // The fighter must not keep handlers that point at a destroyed visual child.
        p->event_AttackHitTarget.RemoveAll(this);
        p->event_AimingStart.RemoveAll(this);
        p->event_AimingEnd.RemoveAll(this);
        p->event_DashStart.RemoveAll(this);
        p->event_DashEnd.RemoveAll(this);
        p->event_KnockStart.RemoveAll(this);
        p->event_KnockEnd.RemoveAll(this);
        p->event_LedgeGrab.RemoveAll(this);
        p->event_OnOut.RemoveAll(this);
    }
}

void PlayerCharacter::Start() {
    Subscribe(true);
    StickFigureAnim::InstallOverrides(animator());
    if (Player* p = player.get()) IsGround(p->IsGround());
    // Whatever the body carries in slot 1 at the start counts as the empty overlay, which
    // SetMaterial puts back when a slot is cleared. With a single material, _matEmpty stays as it
    // was.
    if (auto* r = _renderer.get(); r && r->materialCount() > 1) _matEmpty = r->sharedMaterial(1);
    // The overlay slots skills put on in a fight find their room made, on every mesh of the
    // figure: a limb can take the body material only later (a skin put on after the start).
    _limbs.clear();
    gameObject().GetComponentsInChildren(_limbs, true);
    for (auto* limb : _limbs) limb->ReserveMaterials(kMaterialSlots);
}

void PlayerCharacter::OnDestroy() { Subscribe(false); }

void PlayerCharacter::Update() {
    if (Player* p = player.get()) IsGround(p->IsGround());
}

// --- materials --------------------------------------------------------------------------------------

// Every limb of the figure shares the body material, so a change shows on the whole figure. The
// limbs are gathered into a list that keeps its room, so a skill's look changes allocate nothing.
template <class F>
void PlayerCharacter::ForEachLimb(const std::shared_ptr<engine::Material>& bodyMat, F&& f) {
    // The list is shared by all calls, so f must not call ForEachLimb again: that would clear the
    // list under the running loop. Limbs are matched by the identity of their slot 0 material,
    // which leaves out renderers that draw with another one.
    _limbs.clear();
    gameObject().GetComponentsInChildren(_limbs, true);
    for (auto* r : _limbs)
        if (r->materialCount() > 0 && r->sharedMaterial(0) == bodyMat) f(*r);
}

void PlayerCharacter::SetColor(Vector4 c) {
    // Changes only the material; the fighter's own colour field stays as it is, so effects can
    // tint the figure without losing that colour.
    if (auto* r = _renderer.get(); r && r->sharedMaterial(0)) r->sharedMaterial(0)->SetColor("_BaseColor", c);
}

Vector4 PlayerCharacter::GetMaterialsColor() const {
    if (auto* r = _renderer.get(); r && r->sharedMaterial(0)) return r->sharedMaterial(0)->GetColor("_BaseColor");
    return Vector4(0);
}

Vector4 PlayerCharacter::color() const {
    Player* p = player.get();
    if (!p) return GetMaterialsColor();
    Vector4 c = p->color;
    // A fighter whose colour was never set (clear or plain black) shows its material's.
    bool unset = engine::SqrMagnitude(Vector3(c)) + (c.w) * (c.w) < 1e-10f ||
                 glm::dot(c - Vector4(0, 0, 0, 1), c - Vector4(0, 0, 0, 1)) < 1e-10f;
    // Both tests use squared distance. For example (0, 0, 0, 1) gives 1 in the first and 0 in the
    // second, so it counts as unset; (0.1, 0, 0, 1) gives 1.01 and 0.01 and is kept.
    return unset ? GetMaterialsColor() : c;
}

void PlayerCharacter::SetSkin(std::shared_ptr<engine::Material> matSkin) {
    auto* r = _renderer.get();
    if (!r || !matSkin) return;
    // Held as a copy, because the loop replaces slot 0 on the body too and the limbs after it must
    // still be compared with the old material. Overlay slots are not touched.
    auto old = r->sharedMaterial(0);
    ForEachLimb(old, [&](engine::MeshRenderer& limb) { limb.SetSharedMaterial(matSkin, 0); });
}

void PlayerCharacter::SetMaterial(int i, std::shared_ptr<engine::Material> mat) {
    auto* r = _renderer.get();
    if (!r || i < 0) return;
    auto bodyMat = r->sharedMaterial(0);
    if (!mat) mat = _matEmpty;
    ForEachLimb(bodyMat, [&](engine::MeshRenderer& limb) {
        // Set slot by slot in place: the slots between the last one and `i` take `mat` too.
        if (mat) {
            // With one material on the limb and i = 2, the loop fills slot 1 and the line after it
            // sets slot 2, so no gap is left.
            for (int slot = limb.materialCount(); slot < i; ++slot) limb.SetSharedMaterial(mat, slot);
            limb.SetSharedMaterial(mat, i);
        } else if (i > 0 && i == limb.materialCount() - 1) {
            // No empty material in the template: an overlay slot that is cleared draws nothing.
            limb.RemoveLastMaterial();
        }
    });
}

std::shared_ptr<engine::Material> PlayerCharacter::GetMaterial(int i) const {
    auto* r = _renderer.get();
    // Gives null for a slot the body does not have, so callers can ask about an overlay that was
    // never put on.
    if (!r || i < 0 || i >= r->materialCount()) return nullptr;
    return r->sharedMaterial(i);
}

void PlayerCharacter::SetVisible(float val) {
    if (auto* r = _renderer.get(); r && r->sharedMaterial(0)) r->sharedMaterial(0)->SetFloat("_Alpha", val);
}

void PlayerCharacter::SetGlow(bool val) {
    if (auto* r = _renderer.get(); r && r->sharedMaterial(0)) r->sharedMaterial(0)->SetInt("_Glow", val ? 1 : 0);
}

void PlayerCharacter::HitFlash(float time) {
    // Two flashes running together would both write the colour each frame, so the newer hit
    // replaces the older flash.
    if (_flashing.IsRunning()) StopRoutine(_flashing);
    _flashing = StartRoutine(Flashing(time));
}

engine::Routine PlayerCharacter::Flashing(float time) {
    // The lower bound keeps the division by length valid when time is zero or negative.
    const float length = std::max(time, 0.02f);
    for (float t = 0; t < length; t += engine::Time::deltaTime()) {
        // Read every frame: the fighter's colour may change under the flash (a skin, a revive).
        const Vector4 base = color();
        const float k = 1 - t / length;
        // Squaring makes the white fade quickly at first and slowly at the end: halfway through, k
        // is 0.5 and the mix is a quarter white. The alpha stays that of the base colour.
        SetColor(glm::mix(base, Vector4(1, 1, 1, base.w), k * k));
        co_await engine::NextFrame();
    }
    SetColor(color());
}

void PlayerCharacter::StartBlinking(float time) {
    StopRoutine(_doBlinking);
    _doBlinking = StartRoutine(Blinking(time));
}

void PlayerCharacter::StopBlinking() {
    StopRoutine(_doBlinking);
    // The routine may have been stopped in its faded half, so full opacity is restored here.
    SetVisible(1);
}

engine::Routine PlayerCharacter::Blinking(float time) {
    _blinkToggles = 0;
    bool faded = true;
    // Each opacity lasts two frames, and the time taken off is twice the latest frame's. At a
    // steady 60 frames a second, 0.08 seconds gives three changes: 0.08, 0.047 and 0.013 are still
    // above zero. The closing return to full opacity is not counted.
    for (float t = time; t > 0;) {
        SetVisible(faded ? 0.25f : 1.0f);
        ++_blinkToggles;
        faded = !faded;
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        t -= 2 * engine::Time::deltaTime();
    }
    SetVisible(1);
}

// --- animation ----------------------------------------------------------------------------------------

void PlayerCharacter::PlayAttack() {
    // A random clip is put in place of player_attack before the state is played. With no clips
    // listed, the state plays the clip it already has.
    if (!attackAnimations.empty()) {
        int i = engine::Random::Range(0, static_cast<int>(attackAnimations.size()));
        StickFigureAnim::Override(animator(), "player_attack", attackAnimations[static_cast<std::size_t>(i)]);
    }
    StickFigureAnim::Play(animator(), "Attack", true);
}

void PlayerCharacter::PlaySkill(std::shared_ptr<engine::AnimationClip> clip) {
    // Without a clip, the Skill state plays whatever was put there last.
    if (clip) StickFigureAnim::Override(animator(), "player_skill", std::move(clip));
    StickFigureAnim::Play(animator(), "Skill", true);
}

float PlayerCharacter::AnimationSpeed() { return StickFigureAnim::Speed(animator()); }
void PlayerCharacter::SetAnimationSpeed(float speed) { StickFigureAnim::SetSpeed(animator(), speed); }
void PlayerCharacter::IsGround(bool isGround) { StickFigureAnim::SetBool(animator(), param_IsGround, isGround); }

void PlayerCharacter::FacingDirection(Vector3 dir) {
    // Height is dropped so the figure stays upright. A direction straight up or down flattens to
    // zero, has no heading and leaves the rotation alone.
    Vector3 flat(dir.x, 0, dir.z);
    if (engine::SqrMagnitude(flat) < 1e-10f) return;
    transform().SetRotation(_facing.LookRotation(engine::Normalized(flat)));
}

// Also runs when the fighter is out. The flags are cleared along with the jump to idle so that
// none from the interrupted action stays set; the ground flag is left out because Update refreshes
// it.
void PlayerCharacter::ResetAnimator() {
    engine::Animator* a = animator();
    StickFigureAnim::Play(a, anim_Idle, true);
    StickFigureAnim::SetBool(a, param_IsAiming, false);
    StickFigureAnim::SetBool(a, param_IsKnocked, false);
    StickFigureAnim::SetBool(a, param_IsLedgeGrab, false);
    StickFigureAnim::SetBool(a, param_IsShielding, false);
    StickFigureAnim::SetBool(a, param_IsDashing, false);
}

void PlayerCharacter::OnPlayerAttack(Vector3 /*targetPosition*/) { PlayAttack(); }

void PlayerCharacter::OnAimingStart() {
    StickFigureAnim::SetBool(animator(), param_IsAiming, true);
    // An earlier shake is stopped first, so only one routine at a time moves the figure.
    StopRoutine(_aimShaking);
    _aimShaking = StartRoutine(AimShake());
}

void PlayerCharacter::OnAimingEnd() {
    StickFigureAnim::SetBool(animator(), param_IsAiming, false);
    StopRoutine(_aimShaking);
}

engine::Routine PlayerCharacter::AimShake() {
    // The range grows with camera depth: 0.05 at z = -10, 0.1 at z = -20. It is read once, so a
    // camera move during the aim does not change it.
    float r = MainCameraZ() / -10.0f * 0.05f;
    while (true) {
        Player* p = player.get();
        // Checked every frame, so the shake also ends by itself when the fighter can no longer
        // act, even without an aiming-end event.
        if (!p || !p->IsAttackable() || !p->IsAiming()) break;
        // On the ground the shake is horizontal only, which keeps the feet from lifting off or
        // sinking in.
        float y = p->IsGround() ? 0.0f : engine::Random::Range(-r, r);
        transform().SetLocalPosition(Vector3(engine::Random::Range(-r, r), y, engine::Random::Range(-r, r)));
        co_await engine::NextFrame();
    }
}

void PlayerCharacter::OnDashStart() {
    // The visual child has its own rotation, so it is turned to the fighter's facing as the dash
    // begins.
    if (Player* p = player.get()) FacingDirection(p->facing());
    StickFigureAnim::SetBool(animator(), param_IsDashing, true);
    StickFigureAnim::Play(animator(), anim_OnDashing, false);
}

void PlayerCharacter::OnDashEnd() {
    StickFigureAnim::SetBool(animator(), param_IsDashing, false);
    // Passed on at once, so the animator leaves the dash with the current ground state and does
    // not wait for the next Update.
    if (Player* p = player.get()) IsGround(p->IsGround());
    // The aim shake moves the figure off its origin and can stop at an offset; this brings it back
    // onto the fighter.
    transform().SetLocalPosition(engine::vec3::zero);
}

void PlayerCharacter::OnKnockStart() {
    StickFigureAnim::SetBool(animator(), param_IsKnocked, true);
    StickFigureAnim::Play(animator(), anim_Knock, true);
}

void PlayerCharacter::OnKnockEnd() {
    StickFigureAnim::SetBool(animator(), param_IsKnocked, false);
    // As after a dash, the ground flag is refreshed together with the end of the knocked state.
    if (Player* p = player.get()) IsGround(p->IsGround());
}

void PlayerCharacter::OnLedgeGrab() {
    // A leftover shake offset would show as a gap between the figure and the ledge, so it is
    // cleared before the figure turns and the hanging pose plays.
    transform().SetLocalPosition(engine::vec3::zero);
    if (Player* p = player.get()) FacingDirection(p->facing());
    StickFigureAnim::Play(animator(), anim_LedgeGrab, false);
}

}  // namespace gameplay
