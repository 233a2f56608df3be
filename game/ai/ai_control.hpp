#pragma once
// AIControl: drives one computer opponent through the operations the touch control uses
// (StartAiming, OnAiming every frame, StartDash) and its one skill slot. A loop of timed routines:
// wait until the fighter can act, think for a while, look at the arena, then attack the nearest
// fighter, rest, escape from a ledge or from under the ground, or dash toward the nearest
// platform. How quick it is depends on m_responseTime, which the battle sets from the league.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/physics/raycast_hit.hpp"

namespace engine {
class Transform;
}

namespace gameplay {

class AIFieldOfView;
class Player;

class AIControl : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/AIControl";
    static constexpr int kSparingSkillId = 1011;  // a defence: used one time in ten, not more

    // Two rules on top of the loop below keep every battle moving; the thinking, its waits and its
    // draws are untouched.
    // - Reachable approach: an attack or a move whose straight dash would run into a slab or the
    //   ground's side goes around it instead (to beside the blocking piece, up from the side or
    //   sideways first), or picks another fighter, or falls back to a move to safety.
    // - Breaking off: when this fighter has attacked the same fighter for kBreakOffAfter seconds
    //   and neither dealt nor taken any damage, it leaves that fighter alone for kBreakOffFor
    //   seconds and goes for another one or to safety.
    // - Seeking: when nobody is within the 20 units it looks for attacks and it has waited with
    //   "nothing to do", its move to safety goes to the piece nearest the closest fighter within
    //   kSeekRadius instead of the nearest piece, so that two fighters at the far ends of the
    //   arena still meet.
    // - A detour dash aims at most kDetourReach away (about one dash), so a fighter climbing
    //   beside a wall spends its aim time dashing rather than falling; and a detour is only taken
    //   with the stamina for all its dashes and one more.
    static constexpr float kBreakOffAfter = 4.0f;
    static constexpr float kBreakOffFor = 3.0f;
    static constexpr float kGoAroundMargin = 0.8f;  // how far beside a blocking piece the detour aims
    static constexpr float kGoAroundLimitX = 16.0f;  // detours stay well inside the arena's sides
    static constexpr float kDetourReach = 3.5f;
    static constexpr float kSeekRadius = 40.0f;
    // Room for the longest diagnostic text: "move after \"<step>\", over the pit".
    static constexpr std::size_t kDiagnosticRoom = 64;

    engine::Ref<Player> _target;
    float _delayMoveMin = 0.25f;
    float _delayMoveMax = 0.5f;
    engine::Ref<Player> aiPlayer;
    float m_responseTime = 1;
    bool m_canUseSkill = true;
    float _skillChance = -1;
    int _nextSkillSlot = 0;  // where the next skill use starts looking
    engine::Vector3 _tgPosition{0};
    bool _thinkFaster = false;
    engine::Ref<AIFieldOfView> _view;
    engine::RoutineHandle _doThinking;
    engine::RoutineHandle _doMoving;
    engine::RoutineHandle _doAttacking;
    std::string st = "idle";
    float _aimingTime = 0;
    std::string _lastMove;    // the step that launched the latest dash (diagnostics)
    std::string _moveReason;  // the step that chose the current move (diagnostics)

    // The fighter this one keeps attacking, since when, and the damage dealt plus taken then.
    engine::Ref<engine::Transform> _duelTarget;
    float _duelSince = 0;
    float _duelLast = -1000;
    float _duelHits = 0;
    // The fighter it has broken off from, until _shunnedUntil (game time).
    engine::Ref<engine::Transform> _shunned;
    float _shunnedUntil = 0;

    engine::Vector3 currentPosition() const;
    const std::string& _state() const { return st; }
    void set_state(std::string s) { st = std::move(s); }
    float _thinkingTime() const;

    static void RegisterTemplate();

    void InitPlayer(Player* player);
    void Play();
    void Stop();

    void Thinking();
    bool Attack();
    void Attack(engine::Transform* target, float aimTimeMult = 1);
    void AimAndMove(engine::Vector3 targetPosition, float aimTimeMult = 1);
    void Aiming(engine::Vector3 tgPosition);
    void Dash();
    void MoveToSafe();
    // MoveToSafe toward `toward` when there is someone to seek (see Seeking above).
    void MoveToSafe(const engine::Transform* toward);
    void MoveRandom();
    bool UseSkill();
    static float GetAimingTime(float dist);

    // Attacks `target` along a reachable path, or another fighter, or reports false.
    bool Engage(engine::Transform* target, float aimTimeMult);
    // A point to dash to first so that `to` can be reached, when `blocker` is in the straight way.
    bool GoAround(engine::Vector3 to, const engine::RaycastHit& blocker, engine::Vector3& waypoint);
    // True when the duel with `target` has gone kBreakOffAfter seconds without a hit either way.
    bool DuelIsStale(engine::Transform* target);

    void OnKnockStart();
    void OnPlayerOut();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ThinkingRoutine();
    engine::Routine AttackRoutine(engine::Ref<engine::Transform> target, float aimTimeMult);
    engine::Routine MoveRoutine(engine::Vector3 targetPosition, float aimTimeMult);
    void Subscribe(bool on);
    bool LedgeAhead();

    bool _subscribed = false;
    engine::Ref<Player> _subscribedTo;
};

}  // namespace gameplay
