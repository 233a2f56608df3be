/*
 * Takes hits as an IDamage and follows the dashes of one player. GotDamage collects damage and
 * attack points, while the two dash handlers work as a pair, the first storing the position from
 * which the second measures the defence points.
 */
#pragma once
// The lobby's practice target: it swings on its rigid body when hit, may drop coins, and while
// training is on turns the player's hits and dashes into training points.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/fighter/i_damage.hpp"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace gameplay {

class Player;

class PlayerDummy : public engine::Component, public IDamage {
public:
    engine::Ref<Player> trainingPlayer;
    float _totalDmgTaken = 0;
    float blowPow = 0;
    // Multiplies blowPow into the torque about z; the sign picks the direction of the swing.
    float swingMult = -1;
    bool isDropCoin = false;
    int minCoinDrop = 5;
    int maxCoinDrop = 100;
    float coinDropChance = 0.5f;
    bool isTraining = false;
    float trainingAtkExp = 1.5f;
    float trainingDefDistMult = 0.4f;
    engine::Ref<engine::GameObject> _iconAtkUp;
    engine::Ref<engine::GameObject> _iconDefUp;
    // Last stat values seen; a higher one from StatManager triggers the icon.
    float _trainingStat_atk = 0;
    float _trainingStat_def = 0;
    engine::Vector3 _playerStartDashPos{0};
    float _playerMoveDistance = 0;

    float weight() const;

    float GotDamage(engine::Vector3 attackDir, float atkDmgPoint, float impactPoint, bool critical,
                    int attackerID) override;
    // Answers the IDamage call with the component's transform; the qualified name keeps it from
    // calling itself.
    engine::Transform& transform() const override { return Component::transform(); }
    void ResetStats();
    void onPlayerDashStart();
    void onPlayerDashEnd();
    void ShowTrainingUpIcon(engine::GameObject* icon);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ResetLater();
    engine::Routine IconRise(engine::GameObject* icon);
    engine::Rigidbody* _rigid = nullptr;
    engine::Collider* _coll = nullptr;
    // The pending clear, stopped and replaced by every hit.
    engine::RoutineHandle _reset;
    engine::Ref<Player> _subscribedTo;
};

}  // namespace gameplay
