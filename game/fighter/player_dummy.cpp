/*
 * Adds up damage from hits, swings the body by the resulting blow power and, with isTraining on,
 * turns hits and dash lengths into training points. Start finds the player and subscribes to its
 * dash events; the start handler stores a position that the end handler measures from. Both ways
 * of earning points compare the stat with the last value seen, and a rise shows an icon and hands
 * the player fresh stats. Each hit also restarts the timer that clears the damage.
 */
#include "game/fighter/player_dummy.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_utils.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/stat_manager.hpp"

namespace gameplay {

float PlayerDummy::weight() const { return StatManager::base_weight * 5; }

void PlayerDummy::Start() {
    _rigid = GetComponent<engine::Rigidbody>();
    _coll = GetComponent<engine::Collider>();
    // Nobody set the fighter: the lobby's, the active fighter with id 0.
    if (!trainingPlayer) trainingPlayer = PlayerUtils::FindActivePlayer(0);
    if (Player* p = trainingPlayer.get()) {
        p->event_DashStart.Add(this, &PlayerDummy::onPlayerDashStart);
        p->event_DashEnd.Add(this, &PlayerDummy::onPlayerDashEnd);
        // Kept apart from trainingPlayer, which is public and may be changed, so OnDestroy removes
        // the handlers from the player that got them.
        _subscribedTo = p;
    }
    _trainingStat_atk = StatManager::trainingStat_ATK();
    _trainingStat_def = StatManager::trainingStat_DEF();
}

void PlayerDummy::OnDestroy() {
    if (Player* p = _subscribedTo.get()) {
        p->event_DashStart.Remove(this, &PlayerDummy::onPlayerDashStart);
        p->event_DashEnd.Remove(this, &PlayerDummy::onPlayerDashEnd);
    }
}

void PlayerDummy::onPlayerDashStart() {
    if (Player* p = trainingPlayer.get()) _playerStartDashPos = p->transform().position();
}

void PlayerDummy::onPlayerDashEnd() {
    if (!isTraining) return;
    Player* p = trainingPlayer.get();
    if (!p) return;
    // The straight line between the ends counts, not the path: 10 units at 0.4 give 4 points.
    float exp = engine::Distance(_playerStartDashPos, p->transform().position()) * trainingDefDistMult;
    engine::Log::Info("exp {}", exp);
    StatManager::SetTrainingEXP_DEF(StatManager::trainingEXP_DEF() + exp);
    if (StatManager::trainingStat_DEF() > _trainingStat_def) {
        _trainingStat_def = StatManager::trainingStat_DEF();
        ShowTrainingUpIcon(_iconDefUp.get());
    }
}

float PlayerDummy::GotDamage(engine::Vector3 /*attackDir*/, float atkDmgPoint, float impactPoint, bool critical,
                             int /*attackerID*/) {
    _totalDmgTaken += atkDmgPoint;
    // Computed from the total with this hit included, so earlier hits still count until the reset.
    blowPow = PlayerUtils::CalBlowAwayPower(_totalDmgTaken, impactPoint, weight());
    if (_rigid) _rigid->AddTorque(engine::Vector3(0, 0, blowPow * swingMult), engine::ForceMode::VelocityChange);
    IDamage::onGotDamage.Raise(transform().position(), atkDmgPoint, critical);
    // Only the latest timer survives: hits at 0 and 1.5 s clear the total at 3.5 s.
    StopRoutine(_reset);
    _reset = StartRoutine(ResetLater());
    if (isDropCoin && engine::Random::value() < coinDropChance) {
        // Inclusive of the maximum, unlike the integer range.
        CoinManager::GetCoins(engine::Random::Range(minCoinDrop, maxCoinDrop + 1));
    }
    if (isTraining) {
        StatManager::SetTrainingEXP_ATK(StatManager::trainingEXP_ATK() + trainingAtkExp);
        if (StatManager::trainingStat_ATK() > _trainingStat_atk) {
            _trainingStat_atk = StatManager::trainingStat_ATK();
            ShowTrainingUpIcon(_iconAtkUp.get());
        }
    }
    return atkDmgPoint;
}

engine::Routine PlayerDummy::ResetLater() {
    co_await engine::Wait(2);
    ResetStats();
}

void PlayerDummy::ResetStats() {
    _totalDmgTaken = 0;
    blowPow = 0;
}

namespace {
// The usual "out back" curve: overshoots a little past the end, then settles.
float OutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1;
    float u = t - 1;
    // Gives 0 at t = 0, about 1.09 at 0.5 and 1 at the end.
    return 1 + c3 * u * u * u + c1 * u * u;
}
}  // namespace

void PlayerDummy::ShowTrainingUpIcon(engine::GameObject* icon) {
    if (icon) {
        icon->SetActive(true);
        // An earlier IconRise leaves the icon raised and flat, so both are put back first.
        icon->transform().SetLocalPosition(engine::vec3::zero);
        icon->transform().SetLocalScale(engine::vec3::one);
        StartRoutine(IconRise(icon));
    }
    // Runs without an icon too, so the new stat reaches the player either way.
    if (Player* p = trainingPlayer.get()) p->SetStats(StatManager::GetPlayerStat());
}

engine::Routine PlayerDummy::IconRise(engine::GameObject* icon) {
    // The icon may be destroyed between frames, so the reference is tested again after each
    // frame's wait.
    engine::Ref<engine::GameObject> ref(icon);
    for (float t = 0; t < 0.5f;) {
        // Clamped so that the last step lands exactly on the end of the curve, height 300.
        t = std::min(t + engine::Time::deltaTime(), 0.5f);
        if (!ref) co_return;
        engine::Vector3 p = ref->transform().localPosition();
        ref->transform().SetLocalPosition(engine::Vector3(p.x, 300 * OutBack(t / 0.5f), p.z));
        co_await engine::NextFrame();
    }
    co_await engine::Wait(1.0f);  // the shrink starts 1.5 s after the icon appeared
    for (float t = 0; t < 0.25f;) {
        t = std::min(t + engine::Time::deltaTime(), 0.25f);
        if (!ref) co_return;
        engine::Vector3 s = ref->transform().localScale();
        // Only the height shrinks; the icon ends active at zero height.
        ref->transform().SetLocalScale(engine::Vector3(s.x, 1 - t / 0.25f, s.z));
        co_await engine::NextFrame();
    }
}

}  // namespace gameplay
