/*
 * Forwards the flow's requests to the service classes and keeps no state of its own. Callbacks are
 * moved on to the service, which then decides when they run. Cancelling and scheduling a reminder
 * test for the notification instance first; the other calls go straight through.
 */
#include "game/flow/service_links.hpp"

#include "engine/core/game_object.hpp"
#include "game/services/adz.hpp"
#include "game/services/firebase_event_manager.hpp"
#include "game/services/firebase_utils.hpp"
#include "game/services/game_notification.hpp"
#include "game/services/internet_checker.hpp"
#include "game/services/remote_config_value.hpp"
#include "game/flow/utils.hpp"

namespace gameplay::links {

using orvane::adz::Adz;
using orvane::firebase::FirebaseEventManager;
using orvane::firebase::FirebaseUtils;
using orvane::firebase::RemoteConfigValue;
using utils::GameNotification;

void CheckInternet(std::function<void()> onOnline) { orvane::InternetChecker::instance().Check(std::move(onOnline)); }

void StartAnalytics() { FirebaseUtils::Init(); }

// Tells that a manager object exists, which is a different question from AdsReady. CreateAds does
// not look for an existing manager, so a caller that wants a single one asks here first.
bool AdsExist() { return Adz::Instance != nullptr; }

void CreateAds() { engine::GameObject::Create(Adz::kObjectName).AddComponent<Adz>(); }

bool AdsReady() { return Adz::ready(); }

void ShowInterstitial(std::function<void()> onClosed) { Adz::ShowInterstitialAd(std::move(onClosed)); }

void AddNotificationService(engine::GameObject& holder) { holder.AddComponent<GameNotification>(); }

bool NotificationsReady() { return GameNotification::ready; }

bool NotificationServiceExists() { return GameNotification::instance != nullptr; }

// Without a service the request is dropped, not queued, and the caller gets no sign of it;
// ScheduleNotification behaves the same way.
void CancelNotification(std::string_view key) {
    if (GameNotification::instance) GameNotification::instance->CancelScheduledNotification(key);
}

void ScheduleNotification(std::string_view key, std::string_view message, const engine::DateTime& fireTime) {
    if (GameNotification::instance) GameNotification::instance->AddScheduledNotification(key, message, fireTime);
}

int InterstitialAdTiming() { return RemoteConfigValue::param_interstitial_ad_timing(); }
int InterstitialAdPlace() { return RemoteConfigValue::param_interstitial_ad_place(); }
int SkillGachaPrice() { return RemoteConfigValue::param_skill_gacha_price(); }

void LogEquipSkill(int skillId) { FirebaseEventManager::EquipSkill(skillId); }
void LogEquipEqm(int eqmId) { FirebaseEventManager::EquipEqm(eqmId); }

std::string RandomName() { return utils::Utils::GetRandomName(); }
// The result can be shorter than `count`: asking for 60 gives the 50 handles that exist, and zero
// or less gives an empty list.
std::vector<std::string> RandomNames(int count) { return utils::Utils::GetRandomName(count); }

}  // namespace gameplay::links
