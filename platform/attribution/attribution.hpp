#pragma once
// The install-attribution service: a client per application key that connects, leaves out the
// parameters the game opts out of, follows the ad mediation service's impression revenue and
// carries a conversion value.
#include <string>
#include <vector>

namespace platform::ads {
class IMediation;
}

namespace platform::attribution {

enum class AppStoreType { Unspecified, GooglePlay, Amazon, Other };
const char* ToString(AppStoreType type);  // "unspecified", "googleplay", ...

class IAttributionClient {
public:
    virtual ~IAttributionClient() = default;
    virtual void SetAppStoreType(AppStoreType type) = 0;
    virtual void OptOutParams(const std::vector<std::string>& params) = 0;
    virtual void Connect() = 0;
    // Follows the revenue events of every format; following the same service again changes nothing.
    virtual void SubscribeMediationImpressions(ads::IMediation& mediation) = 0;
    virtual void UpdatePostbackConversionValue(int value) = 0;
};

class IAttribution {
public:
    virtual ~IAttribution() = default;
    // The one client for this key; none for an empty key.
    virtual IAttributionClient* GetInstance(const std::string& appKey) = 0;
};

}  // namespace platform::attribution
