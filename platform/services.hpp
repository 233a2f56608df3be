#pragma once
// The one place the game finds the device and vendor services. The application installs the
// backends it picked (local ones on a desktop, fakes in tests); a service that was not installed
// reads as none, and the game takes its "service absent" path for it.
#include <memory>

#include "platform/ads/demand.hpp"
#include "platform/ads/mediation.hpp"
#include "platform/analytics/analytics.hpp"
#include "platform/attribution/attribution.hpp"
#include "platform/consent/tracking_consent.hpp"
#include "platform/haptics/haptics.hpp"
#include "platform/notifications/notifications.hpp"
#include "platform/reachability/reachability.hpp"
#include "platform/remote_config/remote_config.hpp"

namespace platform {

struct ServiceSet {
    std::shared_ptr<ads::IMediation> mediation;
    std::shared_ptr<ads::IAdDemand> demand;
    std::shared_ptr<analytics::IAnalytics> analytics;
    std::shared_ptr<remote_config::IRemoteConfig> remoteConfig;
    std::shared_ptr<attribution::IAttribution> attribution;
    std::shared_ptr<notifications::INotifications> notifications;
    std::shared_ptr<reachability::IReachability> reachability;
    std::shared_ptr<haptics::IHaptics> haptics;
    std::shared_ptr<consent::ITrackingConsent> consent;
};

class Services {
public:
    static void Install(ServiceSet set);
    static void Reset();  // back to no services (tests)
    static const ServiceSet& all();

    static ads::IMediation* mediation() { return all().mediation.get(); }
    static ads::IAdDemand* demand() { return all().demand.get(); }
    static analytics::IAnalytics* analytics() { return all().analytics.get(); }
    static remote_config::IRemoteConfig* remoteConfig() { return all().remoteConfig.get(); }
    static attribution::IAttribution* attribution() { return all().attribution.get(); }
    static notifications::INotifications* notifications() { return all().notifications.get(); }
    static reachability::IReachability* reachability() { return all().reachability.get(); }
    static haptics::IHaptics* haptics() { return all().haptics.get(); }
    static consent::ITrackingConsent* consent() { return all().consent.get(); }
};

}  // namespace platform
