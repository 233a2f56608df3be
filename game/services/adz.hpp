#pragma once
// The game's one gateway to advertising: starts the mediation service and the bidder, keeps one
// interstitial and one rewarded ad loaded (reloading with back-off), shows the bottom banner, hands
// each full-screen ad's outcome to the caller's callback, blocks touches while an ad is up and
// reports every step to analytics.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "game/services/adz_id.hpp"
#include "platform/ads/mediation.hpp"

namespace orvane::adz {

namespace amazon {
class AdzAmazon;
}

class Adz : public engine::Singleton<Adz> {
public:
    static constexpr const char* kObjectName = "adz";
    static constexpr const char* kMaxIdResource = "Adz/adz_max_id";

    static inline std::function<void()> _onInterstitialAdClosed;
    static inline AdzID id_max;
    static inline bool noInterstitialAd = false;

    std::function<void(bool)> _onReawredAdCompleted;
    engine::Ref<engine::GameObject> _blockTouch;
    engine::Ref<amazon::AdzAmazon> adz_amazon;
    int _retryAttempt = 0;
    int _rwdRetryAttempt = 0;

    static bool ready();
    static bool IsRewaredAdAvailable();
    // The callback runs exactly once: after the ad closes, at once when none is shown, or when the
    // ad fails to display.
    static bool ShowInterstitialAd(std::function<void()> onAdClosed = {});
    // False when no ad can be shown (the callback is then never called). Otherwise the callback
    // runs once: true when the reward was earned, false when the ad closed or failed without it.
    static bool ShowRewaredAd(std::function<void(bool)> onAdCompleted);
    bool _ShowRewaredAd(std::function<void(bool)> onAdCompleted);
    static void ShowAdBanner();
    static void HideAdBanner();

    void LoadInterstitial();
    void LoadRewardedAd();
    void CreateAdBanner();
    void BlockTouch(bool value);

    static void Logz(std::string_view text);
    static void FirebaseLog(std::string_view eventName);

    // The delay before reload after `failures` failed loads in a row: 2^min(6, failures) seconds.
    static float RetryDelay(int failures);
    // Static state back to a fresh start (tests).
    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine InitRoutine();
    engine::Routine Reload(float delay, bool rewarded);
    void SetAdCallbacks();
    static platform::ads::IMediation* Mediation();

    void OnBannerAdLoadedEvent(const std::string& unit, const platform::ads::AdInfo& info);
    void OnBannerAdLoadFailedEvent(const std::string& unit, const platform::ads::AdError& error);
    void OnBannerAdClickedEvent(const std::string& unit, const platform::ads::AdInfo& info);
    void OnBannerAdExpandedEvent(const std::string& unit, const platform::ads::AdInfo& info);
    void OnBannerAdCollapsedEvent(const std::string& unit, const platform::ads::AdInfo& info);

    void OnInterstitialLoadedEvent(const std::string& unit, const platform::ads::AdInfo& info);
    void OnInterstitialLoadFailedEvent(const std::string& unit, const platform::ads::AdError& error);
    void OnInterstitialDisplayedEvent(const std::string& unit, const platform::ads::AdInfo& info);
    void OnInterstitialClickedEvent(const std::string& unit, const platform::ads::AdInfo& info);
    void OnInterstitialHiddenEvent(const std::string& unit, const platform::ads::AdInfo& info);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& unit, const platform::ads::AdError& error,
                                              const platform::ads::AdInfo& info);

    void OnRewardedAdLoadedEvent(const std::string& unit, const platform::ads::AdInfo& info);
    void OnRewardedAdLoadFailedEvent(const std::string& unit, const platform::ads::AdError& error);
    void OnRewardedAdDisplayedEvent(const std::string& unit, const platform::ads::AdInfo& info);
    void OnRewardedAdClickedEvent(const std::string& unit, const platform::ads::AdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& unit, const platform::ads::Reward& reward,
                                         const platform::ads::AdInfo& info);
    void OnRewardedAdHiddenEvent(const std::string& unit, const platform::ads::AdInfo& info);
    void OnRewardedAdFailedToDisplayEvent(const std::string& unit, const platform::ads::AdError& error,
                                          const platform::ads::AdInfo& info);

    void OnAdRevenuePaidEvent(const std::string& unit, const platform::ads::AdInfo& info);

    void RunInterstitialCallback();
    void RunRewardedCallback(bool rewarded);

    // The service our handlers are on; it may be gone before we are (the application tears the
    // services down before the persistent scene).
    std::weak_ptr<platform::ads::IMediation> _subscribed;
};

}  // namespace orvane::adz
