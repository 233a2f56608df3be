#pragma once
// Everything a desktop run uses, built from the command line's service options:
//   --ads KEY=VALUE,...      the house-ad network (see local_ad_options.hpp)
//   --analytics-fail STATUS  the analytics dependency check answers STATUS instead of "available"
//   --remote-config FILE     published remote values (default: remote_config.json in the data folder)
//   --offline                reachability answers "not reachable" (remote config cannot fetch either)
// The application creates it, installs it into platform::Services and adds its systems (the ad
// network's clock) to the frame loop.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/local/local_ad_demand.hpp"
#include "platform/ads/local/local_ad_network.hpp"
#include "platform/analytics/local/local_analytics.hpp"
#include "platform/attribution/local/local_attribution.hpp"
#include "platform/consent/tracking_consent.hpp"
#include "platform/haptics/haptics.hpp"
#include "platform/notifications/local/file_notifications.hpp"
#include "platform/reachability/reachability.hpp"
#include "platform/remote_config/local/file_remote_config.hpp"
#include "platform/services.hpp"
#include "platform/common/reply_schedule.hpp"

namespace engine {
class Application;
}

namespace platform {

struct LocalServicesConfig {
    std::filesystem::path dataFolder;
    std::string ads;                                 // --ads
    std::optional<std::string> analyticsFail;        // --analytics-fail
    std::optional<std::filesystem::path> remoteConfigFile;  // --remote-config
    bool offline = false;                            // --offline
    std::uint64_t seed = 1;                          // --seed: the ad network's chances follow it
    // Game seconds from a question to the worker until its answer reaches the game (stepped runs,
    // whose traces must repeat); none: the answer comes when the worker has it.
    std::optional<double> replyLatency;
    // Where to look for notify-send; none = $PATH. An empty text turns the desktop notifier off.
    std::optional<std::string> notifierSearchPath;
};

class LocalServices {
public:
    // Problems with the options go to `errors` (the run should stop and say them) and `warnings`
    // (the run goes on with the value adjusted); the services are built either way.
    static std::unique_ptr<LocalServices> Create(const LocalServicesConfig& config, std::vector<std::string>* errors,
                                                 std::vector<std::string>* warnings);
    ~LocalServices();

    void Install() const;                    // into platform::Services
    void AddSystemsTo(engine::Application& app);
    void RemoveSystemsFrom(engine::Application& app);
    void Flush();                            // waits until the record and the worker are idle

    ads::LocalAdNetwork& adNetwork() { return *_set.network; }
    ads::LocalAdDemand& adDemand() { return *_set.demand; }
    analytics::LocalAnalytics& analytics() { return *_set.analytics; }
    reachability::SystemReachability& reachability() { return *_set.reachability; }
    notifications::FileNotifications& notifications() { return *_set.notifications; }
    haptics::RecordedHaptics& haptics() { return *_set.haptics; }
    const std::filesystem::path& analyticsFile() const { return _log->file(); }

private:
    struct Set {
        std::shared_ptr<ads::LocalAdNetwork> network;
        std::shared_ptr<ads::LocalAdDemand> demand;
        std::shared_ptr<analytics::LocalAnalytics> analytics;
        std::shared_ptr<remote_config::FileRemoteConfig> remoteConfig;
        std::shared_ptr<attribution::LocalAttribution> attribution;
        std::shared_ptr<notifications::FileNotifications> notifications;
        std::shared_ptr<reachability::SystemReachability> reachability;
        std::shared_ptr<haptics::RecordedHaptics> haptics;
        std::shared_ptr<consent::DesktopTrackingConsent> consent;
    };
    LocalServices() = default;
    std::shared_ptr<Worker> _worker;
    std::shared_ptr<ReplySchedule> _replies;
    std::shared_ptr<JsonlLog> _log;
    Set _set;
};

}  // namespace platform
