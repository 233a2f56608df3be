#pragma once
// Scripted stand-ins for every outside service the game talks to (ads and their demand partner,
// analytics, remote values, attribution, reminders, reachability), kept by the test so it can
// drive them and read what the game asked of them. A fixture derives from it and installs them.
#include <memory>

#include "platform/ads/fake/fake_demand.hpp"
#include "platform/ads/fake/fake_mediation.hpp"
#include "platform/analytics/fake/fake_analytics.hpp"
#include "platform/attribution/fake/fake_attribution.hpp"
#include "platform/notifications/fake/fake_notifications.hpp"
#include "platform/reachability/reachability.hpp"
#include "platform/remote_config/fake/fake_remote_config.hpp"
#include "platform/services.hpp"

namespace test_support {

struct FakeServices {
    // Which services go in: all of them, or a phone without the ad demand partner and attribution
    // (what the game flow runs with).
    enum class Set { All, WithoutDemandAndAttribution };

    void InstallFakeServices(Set set = Set::All) const;
    // The phone the game's scenes run on: ads that initialise at once, no demand partner and no
    // attribution.
    void InstallPhoneServices() const {
        mediation->initialized = true;
        InstallFakeServices(Set::WithoutDemandAndAttribution);
    }

    std::shared_ptr<platform::ads::FakeMediation> mediation = std::make_shared<platform::ads::FakeMediation>();
    std::shared_ptr<platform::ads::FakeDemand> demand = std::make_shared<platform::ads::FakeDemand>();
    std::shared_ptr<platform::analytics::FakeAnalytics> analytics = std::make_shared<platform::analytics::FakeAnalytics>();
    std::shared_ptr<platform::remote_config::FakeRemoteConfig> remote =
        std::make_shared<platform::remote_config::FakeRemoteConfig>();
    std::shared_ptr<platform::attribution::FakeAttribution> attribution =
        std::make_shared<platform::attribution::FakeAttribution>();
    std::shared_ptr<platform::notifications::FakeNotifications> notifications =
        std::make_shared<platform::notifications::FakeNotifications>();
    std::shared_ptr<platform::reachability::FakeReachability> reach =
        std::make_shared<platform::reachability::FakeReachability>();
};

}  // namespace test_support
