#pragma once
// What the game's flow asks of the service layer (connectivity, analytics, ads, notifications,
// remote values, opponents' handles), in one narrow place, so the flow reads in its own words and
// a change on the services' side touches one file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.hpp"

namespace engine {
class GameObject;
}

namespace gameplay::links {

// Runs `onOnline` once the device is online (at once when it already is); the checker's overlay
// blocks the game meanwhile. A later check replaces the action that still waits.
void CheckInternet(std::function<void()> onOnline);

// Starts analytics, which brings up the remote configuration.
void StartAnalytics();

// The ads manager: whether one exists, creating it on the object named "adz", and whether the
// mediation service is up.
bool AdsExist();
void CreateAds();
bool AdsReady();
// Shows an interstitial; `onClosed` runs once, after it closes or at once when none is shown.
void ShowInterstitial(std::function<void()> onClosed);

// The notification service: its component for the start-up scene's object, whether its channel
// is registered, whether it exists, and cancelling or scheduling the reminder under a key.
void AddNotificationService(engine::GameObject& holder);
bool NotificationsReady();
bool NotificationServiceExists();
void CancelNotification(std::string_view key);
void ScheduleNotification(std::string_view key, std::string_view message, const engine::DateTime& fireTime);

// The remote tuning values (their defaults until the published ones are active).
int InterstitialAdTiming();
int InterstitialAdPlace();
int SkillGachaPrice();

// Analytics events for the equipped skills and head item at the start of a battle.
void LogEquipSkill(int skillId);
void LogEquipEqm(int eqmId);

// Player handles for the opponents: one at random, or `count` distinct ones.
std::string RandomName();
std::vector<std::string> RandomNames(int count);

}  // namespace gameplay::links
