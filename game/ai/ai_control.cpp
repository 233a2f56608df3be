/*
 * Plays a fighter as a cycle of routines. Thinking waits until the fighter can act, looks at the
 * arena through _view and picks a step; the attack or move routine then aims for a while, dashes
 * and starts Thinking again. A knock or a knockout stops the routines, and the end of the knock or
 * a respawn starts the cycle afresh. InitPlayer supplies the fighter, the view and the event
 * subscriptions that all this relies on. The routines share _aimingTime and st, and Dash reads st
 * to tell a move from an attack.
 */
#include "game/ai/ai_control.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/bounds.hpp"
#include "engine/physics/collider.hpp"
#include "game/ai/ai_field_of_view.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_state.hpp"
#include "game/skill/player_skill.hpp"

namespace gameplay {

using engine::Vector3;

void AIControl::RegisterTemplate() {
    engine::Prefabs::Register(kTemplate, [](engine::GameObject& root) { root.AddComponent<AIControl>(); });
}

Vector3 AIControl::currentPosition() const {
    Player* p = aiPlayer.get();
    return p ? p->transform().position() : engine::vec3::zero;
}

// With the default delays a response time of 2 gives 0.5 to 1 second of thought, so a smaller
// value makes a quicker opponent.
float AIControl::_thinkingTime() const { return engine::Random::Range(_delayMoveMin, _delayMoveMax) * m_responseTime; }

// A target 4 units away takes 0.5 seconds of aiming, and from 9 units on it stays at 1 second.
float AIControl::GetAimingTime(float dist) { return engine::Clamp(dist / 10 + 0.1f, 0.1f, 1.0f); }

// --- set-up --------------------------------------------------------------------------------------

void AIControl::InitPlayer(Player* player) {
    // While a fighter is set, a second call changes nothing, so the probe and the subscriptions
    // are not made twice.
    if (aiPlayer || !player) return;
    gameObject().SetName(player->gameObject().name() + "_control");
    aiPlayer = player;
    // The diagnostic texts are rewritten on every move: room for the longest one, made here, keeps
    // the moves of a fight from allocating.
    for (std::string* text : {&st, &_lastMove, &_moveReason}) text->reserve(kDiagnosticRoom);
    // This has to follow the assignment of aiPlayer: without a fighter Subscribe returns at once,
    // which is also what an earlier OnEnable would have met.
    Subscribe(true);
    _view = &AIFieldOfView::Create(*player);
    const auto* skills = dynamic_cast<const PlayerSkill*>(player->playerSkill());
    const SkillTemplateData* slot0 = skills ? skills->GetSkill(0) : nullptr;
    bool anySkill = slot0 != nullptr;
    for (int slot = 1; skills && slot < skills->slotCount(); ++slot) anySkill = anySkill || skills->GetSkill(slot);
    // No random draw from 0 to 1 falls below -1, so a fighter with no skill at all fails the roll
    // in UseSkill.
    if (!anySkill) _skillChance = -1;
    else if (slot0 && slot0->id == kSparingSkillId) _skillChance = 0.1f;
    else _skillChance = engine::Random::Range(0.2f, 0.4f);
}

// The _subscribed flag lets InitPlayer and OnEnable both ask without adding the handlers twice.
// Removal goes through _subscribedTo, the fighter that was actually subscribed to, even if
// aiPlayer has changed since.
void AIControl::Subscribe(bool on) {
    if (on) {
        Player* p = aiPlayer.get();
        if (!p || _subscribed) return;
        p->event_KnockStart.Add(this, &AIControl::OnKnockStart);
        p->event_KnockEnd.Add(this, &AIControl::Thinking);
        p->event_OnOut.Add(this, &AIControl::OnPlayerOut);
        p->event_Respawn.Add(this, &AIControl::Thinking);
        _subscribed = true;
        _subscribedTo = p;
    } else {
        if (!_subscribed) return;
        _subscribed = false;
        if (Player* p = _subscribedTo.get()) {
            p->event_KnockStart.RemoveAll(this);
            p->event_KnockEnd.RemoveAll(this);
            p->event_OnOut.RemoveAll(this);
            p->event_Respawn.RemoveAll(this);
        }
    }
}

void AIControl::OnEnable() { Subscribe(true); }
void AIControl::OnDisable() { Subscribe(false); }
void AIControl::OnDestroy() { Subscribe(false); }

void AIControl::Play() {
    gameObject().SetActive(true);
    // A missing fighter is not fatal: the thinking routine keeps waiting, a frame at a time, until
    // there is one.
    if (!aiPlayer) engine::Log::Warning("no aiPlayer");
    Thinking();
}

void AIControl::Stop() {
    StopAllRoutines();
    gameObject().SetActive(false);
}

// --- reactions to the fighter ----------------------------------------------------------------------

void AIControl::OnKnockStart() { StopAllRoutines(); }

void AIControl::OnPlayerOut() {
    Player* p = aiPlayer.get();
    // A fighter that is gone counts as having no lives, which switches this object off below. With
    // lives left it stays active, and event_Respawn restarts the thinking.
    int lifes = p ? p->state().lifes() : 0;
    st.assign("player out life:");
    st += std::to_string(lifes);
    StopAllRoutines();
    if (lifes <= 0) gameObject().SetActive(false);
}

// --- thinking -------------------------------------------------------------------------------------

void AIControl::Thinking() {
    // Replacing the pending routine keeps a finished dash and a fighter event from leaving two of
    // them deciding at once.
    StopRoutine(_doThinking);
    _doThinking = StartRoutine(ThinkingRoutine());
}

bool AIControl::LedgeAhead() {
    Player* p = aiPlayer.get();
    engine::Collider* front = p ? p->GetFrontObject() : nullptr;
    return front && front->CompareTag("Ledge");
}

engine::Routine AIControl::ThinkingRoutine() {
    st = "wait for attackable";
    while (!aiPlayer || !aiPlayer->IsAttackable() || aiPlayer->IsAiming()) co_await engine::NextFrame();
    co_await engine::NextFrame();

    st = "thinking...";
    for (float t = _thinkingTime(); t > 0;) {
        // After an urgent step time counts double, so a thought of 0.4 seconds takes 0.2. The flag
        // is cleared below and speeds up one thought.
        t -= engine::Time::deltaTime() * (_thinkFaster ? 2.0f : 1.0f);
        co_await engine::NextFrame();
    }
    _thinkFaster = false;
    st = "thinking...done";
    // The fighter or the probe may vanish during a wait, so both are checked again before they are
    // used.
    if (!aiPlayer || !_view) co_return;

    // Something to stand on below splits the decision: here it can afford to rest or wait, while
    // over the pit it must first get back.
    if (_view->HasStandBellow(50)) {
        st = "safe position";
        // Short of dashes, it rests one time in five, then carries on to the attack below.
        if (aiPlayer->DashRemaining < 2 && engine::Random::value() < 0.2f) {
            st = "resting...";
            co_await engine::Wait(engine::Random::Range(1.0f, 2.0f));
        }
        if (!aiPlayer) co_return;
        if (Attack()) {
            st = "attack";
            co_return;
        }
        // Reached when no attack was possible. One time in five it idles for the response time and
        // then seeks a fighter; otherwise it moves to safety at once.
        if (engine::Random::value() < 0.2f) {
            st = "nothing to do";
            co_await engine::Wait(m_responseTime);
            if (!aiPlayer || !_view) co_return;
            MoveToSafe(_view->FindTargetPlayer(kSeekRadius));
            co_return;
        }
        MoveToSafe();
        co_return;
    }

    st = "not safe position";
    // Over the pit it rests only while it hangs on a ledge or has one in front, and for a shorter
    // time than on firm ground.
    if (aiPlayer->DashRemaining < 2 && engine::Random::value() < 0.2f && (aiPlayer->IsLedgeGrabbing() || LedgeAhead())) {
        st = "resting on ledge";
        co_await engine::Wait(engine::Random::Range(0.25f, 0.5f));
    }
    // The pointer is taken after the rest, not before, because the fighter may be gone by then.
    Player* p = aiPlayer.get();
    if (!p || !_view) co_return;
    Vector3 pos = p->transform().position();
    if (p->IsLedgeGrabbing()) {
        // Push off backward, away from the ledge it faces, to an absolute height of 1 to 2.
        _thinkFaster = true;
        st = "get out of ledge";
        float r = engine::Random::Range(0.1f, 1.0f);
        Vector3 f = p->facing();
        AimAndMove(Vector3(pos.x - f.x * r, engine::Random::Range(1.0f, 2.0f), pos.z - f.z * r));
        co_return;
    }
    if (_view->IsUnderTheGround(10)) {
        // Sideways first, toward the nearer open side of the main ground, then up.
        _thinkFaster = true;
        float dx;
        // The sign of x picks the side: from x = -2 it aims at x = -7, from x = 2 at x = 7.
        if (pos.x < 0) {
            st = "under the ground move left";
            dx = -5;
        } else {
            st = "under the ground move right";
            dx = 5;
        }
        AimAndMove(Vector3(pos.x + dx, pos.y + engine::Random::Range(0.0f, 0.5f), pos.z));
        co_return;
    }
    // The order matters: the height and the coin toss come first, so Attack, which starts
    // routines, runs only when both pass.
    if (pos.y > 1 && engine::Random::value() < 0.5f && Attack()) {
        st = "attack";
        co_return;
    }
    _thinkFaster = true;
    MoveToSafe();
}

// --- attacking and moving --------------------------------------------------------------------------

bool AIControl::Attack() {
    // Looks within 4 units first, where a skill may replace the dash and aiming takes half as
    // long. The search out to 20 units runs only when nobody was found that close.
    if (!_view) return false;
    const engine::Transform* shunned = engine::Time::time() < _shunnedUntil ? _shunned.get() : nullptr;
    if (engine::Transform* near = _view->FindTargetPlayer(4, shunned, nullptr)) {
        if (UseSkill()) {
            // A skill involves no dash that would restart the cycle, so it is restarted here.
            Thinking();
            return true;
        }
        return Engage(near, 0.5f);
    }
    if (engine::Transform* far = _view->FindTargetPlayer(20, shunned, nullptr)) return Engage(far, 1);
    return false;
}

// Each call also updates the record it judges by. If attacks at 10, 12 and 14 seconds find the
// same target and an unchanged damage sum, the last one reports true, as 14 - 10 reaches the limit
// of 4.
bool AIControl::DuelIsStale(engine::Transform* target) {
    Player* p = aiPlayer.get();
    if (!p) return false;
    const float now = engine::Time::time();
    const float hits = p->state().totalDamageDealt + p->state().total_damageTaken;
    // A pause longer than the break-off itself starts a fresh duel.
    if (target != _duelTarget.get() || hits != _duelHits || now - _duelLast > kBreakOffFor) {
        _duelTarget = target;
        _duelSince = now;
        _duelHits = hits;
    }
    _duelLast = now;
    return now - _duelSince >= kBreakOffAfter;
}

// Tries in turn a straight attack, a detour around what is in the way, and another fighter with a
// clear path. False means that no routine was started, so the caller must choose another step.
bool AIControl::Engage(engine::Transform* target, float aimTimeMult) {
    if (!target || !_view) return false;
    const float now = engine::Time::time();
    const engine::Transform* shunned = now < _shunnedUntil ? _shunned.get() : nullptr;
    if (DuelIsStale(target)) {
        st = "break off";
        _shunned = target;
        // One remembered fighter is enough: the next duel needs 4 seconds to go stale, and by then
        // these 3 have run out.
        _shunnedUntil = now + kBreakOffFor;
        // Forgetting the duel makes a later attack on the same fighter start a new count.
        _duelTarget = nullptr;
        shunned = target;
        target = _view->FindTargetPlayer(20, target, nullptr);
        if (!target) return false;
    }
    // Raises the target point by the probe's own height, so that the path is tested level between
    // fighters standing at the same height.
    const Vector3 probeUp(0, AIFieldOfView::kHeight, 0);
    engine::RaycastHit blocker;
    if (!_view->IsPathBlocked(target->position() + probeUp, blocker)) {
        Attack(target, aimTimeMult);
        return true;
    }
    Vector3 waypoint;
    if (GoAround(target->position() + probeUp, blocker, waypoint)) {
        st = "go around";
        AimAndMove(waypoint);
        return true;
    }
    if (engine::Transform* other = _view->FindTargetPlayer(20, target, shunned))
        if (!_view->IsPathBlocked(other->position() + probeUp, blocker)) {
            Attack(other, 1);
            return true;
        }
    return false;
}

// Returns the first corner that is clear and affordable, trying the shorter way round first. The
// waypoint is written only when the result is true.
bool AIControl::GoAround(Vector3 to, const engine::RaycastHit& blocker, Vector3& waypoint) {
    Player* p = aiPlayer.get();
    if (!p || !_view || !blocker.collider) return false;
    const Vector3 from = _view->transform().position();
    const engine::Bounds b = blocker.collider->bounds();
    const Vector3 lo = b.min(), hi = b.max();
    // Around the main ground means out over the pit: not a way to anyone below its top.
    if (blocker.collider->CompareTag("Ground") && to.y < hi.y) return false;
    // For a slab from x = -2 to 2 the sides are -2.8 and 2.8. Going from x = 1 to x = 3 costs 9.6
    // units by the left and 2 by the right, so the right is tried first.
    float sides[2] = {lo.x - kGoAroundMargin, hi.x + kGoAroundMargin};
    auto detour = [&](float x) { return std::abs(from.x - x) + std::abs(to.x - x); };
    if (detour(sides[1]) < detour(sides[0])) std::swap(sides[0], sides[1]);
    const bool below = from.y < lo.y;
    for (float x : sides) {
        if (std::abs(x) > kGoAroundLimitX) continue;
        // Up from the side (or along the top and off its end), else sideways first.
        const Vector3 first(x, below ? hi.y + 1.0f : std::max(from.y, hi.y + 0.8f), from.z);
        for (Vector3 c : {first, Vector3(x, from.y, from.z)}) {
            // A corner it has practically reached would bring it no further.
            if (engine::Distance(c, from) < 0.5f) continue;
            engine::RaycastHit hit;
            if (_view->IsPathBlocked(c, hit)) continue;
            const Vector3 leg = c - from;
            // A leg of 5 units needs two dashes at a reach of 3.5, so at least three must remain.
            // The waypoint is then cut to 3.5 units along the leg, and the next thought plans the
            // rest.
            const float length = engine::Magnitude(leg);
            // A detour it has not the stamina for (its dashes and one more) ends in a fall.
            if (p->DashRemaining < std::ceil(length / kDetourReach) + 1) continue;
            if (length > kDetourReach) c = from + leg * (kDetourReach / length);
            // The corner was worked out at the probe's height, but Aiming measures from the
            // fighter's origin.
            waypoint = c - Vector3(0, AIFieldOfView::kHeight, 0);
            return true;
        }
    }
    return false;
}

bool AIControl::UseSkill() {
    if (!m_canUseSkill) return false;
    if (!(engine::Random::value() < _skillChance)) return false;
    Player* p = aiPlayer.get();
    auto* skills = p ? dynamic_cast<PlayerSkill*>(p->playerSkill()) : nullptr;
    if (!skills) return false;
    // Every filled slot gets its turn: the one after the last skill used is tried first, and a slot
    // that is empty or cooling down passes to the next.
    const int slots = skills->slotCount();
    // With three slots and _nextSkillSlot at 2 the order is 2, 0, 1. With no slots the loop body,
    // and so the modulo by zero, is never reached.
    for (int i = 0; i < slots; ++i) {
        const int slot = (_nextSkillSlot + i) % slots;
        if (skills->GetSkill(slot) && skills->UseSkill(slot)) {
            _nextSkillSlot = (slot + 1) % slots;
            return true;
        }
    }
    return false;
}

void AIControl::Attack(engine::Transform* target, float aimTimeMult) {
    StopRoutine(_doAttacking);
    _doAttacking = StartRoutine(AttackRoutine(engine::Ref<engine::Transform>(target), aimTimeMult));
}

// The target is taken as a Ref by value: the routine outlives the call that started it and has to
// notice when the target disappears.
engine::Routine AIControl::AttackRoutine(engine::Ref<engine::Transform> target, float aimTimeMult) {
    Player* p = aiPlayer.get();
    if (!p) co_return;
    p->StartAiming();
    float dist = target ? engine::Distance(target->position(), p->transform().position()) : 0.0f;
    _aimingTime = GetAimingTime(dist) * aimTimeMult;
    st = "attack charging...";
    for (;;) {
        // Losing the target ends the aiming early, and the dash still follows so that the cycle
        // goes on.
        if (_aimingTime <= 0 || !target) {
            Dash();
            Thinking();
            co_return;
        }
        // Aims afresh each frame, so the dash follows a moving target, whereas MoveRoutine keeps
        // to a fixed point.
        Aiming(target->position());
        _aimingTime -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

void AIControl::AimAndMove(Vector3 targetPosition, float aimTimeMult) {
    // Must come before the routine starts, because MoveRoutine overwrites st.
    _moveReason = st;
    StopRoutine(_doMoving);
    _doMoving = StartRoutine(MoveRoutine(targetPosition, aimTimeMult));
}

engine::Routine AIControl::MoveRoutine(Vector3 targetPosition, float aimTimeMult) {
    Player* p = aiPlayer.get();
    if (!p) co_return;
    p->StartAiming();
    _aimingTime = GetAimingTime(engine::Distance(targetPosition, p->transform().position())) * aimTimeMult;
    st = "move aiming...";
    while (_aimingTime > 0) {
        Aiming(targetPosition);
        _aimingTime -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    Dash();
    Thinking();
}

void AIControl::Aiming(Vector3 tgPosition) {
    _tgPosition = tgPosition;
    Player* p = aiPlayer.get();
    if (!p) return;
    Vector3 d = tgPosition - p->transform().position();
    // On top of the target there is no direction to normalise, so a zero vector is passed.
    p->OnAiming(engine::Magnitude(d) < 0.00001f ? engine::vec3::zero : engine::Normalized(d));
}

void AIControl::Dash() {
    // Written in place into the room InitPlayer made, so a dash allocates nothing.
    if (st == "move aiming...") {
        // The test above matches the text that MoveRoutine sets, so the two strings have to change
        // together.
        _lastMove.assign("move after \"");
        _lastMove += _moveReason;
        _lastMove += '"';
    } else {
        _lastMove = st;
    }
    if (_view && !_view->HasStandBellow(50)) _lastMove += ", over the pit";
    st = "dashing...";
    if (Player* p = aiPlayer.get()) p->StartDash();
}

void AIControl::MoveToSafe() { MoveToSafe(nullptr); }

void AIControl::MoveToSafe(const engine::Transform* toward) {
    engine::Transform* stand = _view ? _view->FindClosedStand(10, "") : nullptr;
    if (toward && stand) {
        engine::Transform* nearer = _view->FindStandToward(10, toward->position());
        const float now = engine::Distance(currentPosition(), toward->position());
        // The other piece must bring it more than 1 unit closer: with the fighter 12 away, its
        // pivot has to lie within 11. This avoids hops that gain next to nothing.
        if (nearer && engine::Distance(nearer->position(), toward->position()) < now - 1) {
            st = "seek";
            stand = nearer;
        }
    }
    if (!stand) {
        MoveRandom();
        return;
    }
    // A slab seen from below is reached around its end, not through its underside.
    const Vector3 onTop = stand->position() + Vector3(0, AIFieldOfView::kHeight, 0);
    engine::RaycastHit blocker;
    Vector3 waypoint;
    // If the way is blocked and there is no detour, it still dashes straight at the piece.
    if (_view->IsPathBlocked(onTop, blocker) && GoAround(onTop, blocker, waypoint)) {
        st = "go around";
        AimAndMove(waypoint, 1);
        return;
    }
    AimAndMove(stand->position(), 1);
}

void AIControl::MoveRandom() {
    // With no platform in reach it hops 1 unit up and at most 1 sideways, keeping its z.
    AimAndMove(currentPosition() + Vector3(engine::Random::Range(-1.0f, 1.0f), 1, 0));
}

}  // namespace gameplay
