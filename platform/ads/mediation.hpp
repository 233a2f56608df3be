#pragma once
// The ad mediation service: one SDK that initialises once, loads and shows interstitial and
// rewarded units, keeps a banner, and reports every step through events. Every event is raised on
// the main thread; handlers may touch game state.
#include <string>
#include <string_view>

#include "engine/core/event.hpp"
#include "platform/ads/ad_types.hpp"

namespace platform::ads {

// The events of one format. Banners raise loaded (each refresh too), loadFailed, clicked, expanded,
// collapsed and revenuePaid; full-screen formats all but expanded and collapsed.
struct FormatEvents {
    engine::Event<const std::string&, const AdInfo&> loaded;
    engine::Event<const std::string&, const AdError&> loadFailed;
    engine::Event<const std::string&, const AdInfo&> displayed;
    engine::Event<const std::string&, const AdError&, const AdInfo&> displayFailed;
    engine::Event<const std::string&, const AdInfo&> clicked;
    engine::Event<const std::string&, const AdInfo&> hidden;
    engine::Event<const std::string&, const AdInfo&> expanded;
    engine::Event<const std::string&, const AdInfo&> collapsed;
    engine::Event<const std::string&, const AdInfo&> revenuePaid;
};

class IMediation {
public:
    virtual ~IMediation() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit, std::string_view placement = {},
                                  std::string_view customData = {}) = 0;
    virtual void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                    const std::string& value) = 0;

    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit, std::string_view placement = {},
                                std::string_view customData = {}) = 0;
    virtual void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                                  const std::string& value) = 0;

    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, Color color) = 0;
    virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                              const std::string& value) = 0;

    FormatEvents banner;
    FormatEvents interstitial;
    FormatEvents rewarded;
    engine::Event<const std::string&, const Reward&, const AdInfo&> rewardReceived;
};

}  // namespace platform::ads
