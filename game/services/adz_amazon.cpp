/*
 * Asks the platform's demand service for bids and hands each answer, good or bad, to the mediation
 * service as an extra parameter of the matching ad unit, then calls back so that the ad can be
 * loaded with it. Adz::id_max must be filled before this component is created, and Init must run
 * before the requests because it loads the bidder's own ids. Interstitial and rewarded bids are
 * sent at most once per component, while the banner has no such limit.
 */
#include "game/services/adz_amazon.hpp"

#include "engine/core/log.hpp"
#include "game/services/adz.hpp"
#include "platform/services.hpp"

namespace orvane::adz::amazon {

using platform::ads::BidError;
using platform::ads::BidKind;
using platform::ads::BidRequest;
using platform::ads::BidResponse;

void AdzAmazon::Awake() {
    // Two sets of ids are in play: bids are requested under id_amz, but their answers are attached
    // to these mediation units.
    maxBannerAdId = Adz::id_max.banner();
    maxInterstitialAdId = Adz::id_max.interstitial();
    maxVideoAdId = Adz::id_max.rewarded();
}

void AdzAmazon::Init() {
    id_amz = AdzID::Load(kAmzIdResource);
    engine::Log::Info("[adz] amz init {}", id_amz.appID());
    auto* demand = platform::Services::demand();
    if (!demand) {
        engine::Log::Warning("[adz] no ad-demand service in this run; ad units will not load");
        return;
    }
    demand->Initialize(id_amz.appID());
    demand->SetTestMode(true);
    demand->EnableLogging(true);
    engine::Log::Info("[adz] amz banner {}", id_amz.banner());
    engine::Log::Info("[adz] amz interstitial {}", id_amz.interstitial());
    engine::Log::Info("[adz] amz rewarded {}", id_amz.rewarded());
}

bool AdzAmazon::isInitialized() const {
    auto* demand = platform::Services::demand();
    // Stays false without a service, so a caller that polls this must first check that one exists,
    // as Adz does.
    return demand && demand->IsInitialized();
}

void AdzAmazon::RequestBanner(std::function<void()> callBack) {
    auto* demand = platform::Services::demand();
    // Without a service nothing is sent and callBack is not run.
    if (!demand) return;
    engine::Ref<AdzAmazon> self(this);
    // Common end for success and error, which differ only in key and text. The parameter is set
    // before callBack because that is where Adz creates the banner.
    auto done = [self, callBack](const char* key, const std::string& value) {
        if (!self) return;
        if (auto* m = platform::Services::mediation()) m->SetBannerLocalExtraParameter(self->maxBannerAdId, key, value);
        // Dispose needs the stored request, so it comes before the reset.
        if (auto* d = platform::Services::demand(); d && self->bannerAdRequest) d->Dispose(*self->bannerAdRequest);
        self->bannerAdRequest.reset();
        if (callBack) callBack();
    };
    bannerAdRequest = demand->Send(
        BidRequest{BidKind::Banner, 320, 50, id_amz.banner(), kMediationNetwork},
        [done](const BidResponse& r) {
            engine::Log::Info("[adz] amz req banner success {}", r.text);
            done("amazon_ad_response", r.text);
        },
        [done](const BidError& e) {
            engine::Log::Info("[adz] amz req banner error {}", e.message);
            done("amazon_ad_error", e.message);
        });
}

void AdzAmazon::RequestInterstitialVideo(std::function<void()> callBack) {
    auto* demand = platform::Services::demand();
    // A repeated call, or one without a service, skips the bid and calls back at once, so the ad
    // load still goes ahead.
    if (!isFirstVideoInterstitialRequest || !demand) {
        if (callBack) callBack();
        return;
    }
    // Cleared on sending, not on the answer, so a call made in between does not send a second bid.
    isFirstVideoInterstitialRequest = false;
    engine::Ref<AdzAmazon> self(this);
    auto done = [self, callBack](const char* key, const std::string& value) {
        if (!self) return;
        // Must precede callBack, which starts the load that the parameter is meant for.
        if (auto* m = platform::Services::mediation())
            m->SetInterstitialLocalExtraParameter(self->maxInterstitialAdId, key, value);
        if (callBack) callBack();
    };
    interstitialVideoAdRequest = demand->Send(
        BidRequest{BidKind::Video, 320, 480, id_amz.interstitial(), kMediationNetwork},
        [done](const BidResponse& r) {
            engine::Log::Info("[adz] amz req inter ad success");
            done("amazon_ad_response", r.text);
        },
        [done](const BidError& e) {
            engine::Log::Info("[adz] amz req inter ad error");
            done("amazon_ad_error", e.message);
        });
}

void AdzAmazon::RequestRewardedVideo(std::function<void()> callBack) {
    auto* demand = platform::Services::demand();
    // Has its own flag, so an earlier interstitial request does not use up the rewarded one.
    if (!isFirstRewardedVideoRequest || !demand) {
        if (callBack) callBack();
        return;
    }
    isFirstRewardedVideoRequest = false;
    engine::Ref<AdzAmazon> self(this);
    auto done = [self, callBack](const char* key, const std::string& value) {
        // Once the component is destroyed the answer is dropped whole: no parameter is set and
        // callBack does not run.
        if (!self) return;
        if (auto* m = platform::Services::mediation()) m->SetRewardedAdLocalExtraParameter(self->maxVideoAdId, key, value);
        if (callBack) callBack();
    };
    rewardedVideoAdRequest = demand->Send(
        BidRequest{BidKind::Video, 320, 480, id_amz.rewarded(), kMediationNetwork},
        [done](const BidResponse& r) {
            engine::Log::Info("[adz] amz req rewared ad success");
            done("amazon_ad_response", r.text);
        },
        [done](const BidError& e) {
            // A failed bid still goes through done, so the rewarded ad is loaded with the error
            // text attached in place of a response.
            engine::Log::Info("[adz] amz req rewared ad error");
            done("amazon_ad_error", e.message);
        });
}

}  // namespace orvane::adz::amazon
