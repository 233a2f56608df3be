#pragma once
// The bidder of the second ad-demand service. Each mediation unit's first load waits for its bid
// request to answer, and the answer (or the error) rides along on the unit.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/game_object.hpp"
#include "game/services/adz_id.hpp"
#include "platform/ads/demand.hpp"

namespace orvane::adz::amazon {

class AdzAmazon : public engine::Component {
public:
    static constexpr const char* kAmzIdResource = "Adz/adz_amz_id";
    // The network the bids are meant for, as the bidder names the mediation service.
    static constexpr const char* kMediationNetwork = "MAX";

    static inline AdzID id_amz;

    std::string maxBannerAdId;
    std::string maxInterstitialAdId;
    std::string maxVideoAdId;
    bool isFirstVideoInterstitialRequest = true;
    bool isFirstRewardedVideoRequest = true;
    std::optional<platform::ads::IAdDemand::RequestId> bannerAdRequest;
    std::optional<platform::ads::IAdDemand::RequestId> interstitialVideoAdRequest;
    std::optional<platform::ads::IAdDemand::RequestId> rewardedVideoAdRequest;

    void Init();
    bool isInitialized() const;
    void RequestBanner(std::function<void()> callBack);
    void RequestInterstitialVideo(std::function<void()> callBack);
    void RequestRewardedVideo(std::function<void()> callBack);

protected:
    void Awake() override;
};

}  // namespace orvane::adz::amazon
