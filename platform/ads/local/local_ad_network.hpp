#pragma once
// The house-ad network: a real mediation service on the desktop. It initialises after a delay,
// fills loads with its fill rate after its latency, pays its revenue per impression, sometimes
// fails to display, and hands what it shows to a presenter. Its clock is the engine's real time,
// read once a frame, and its chances come from its own seeded generator, so a stepped run repeats.
#include <map>
#include <memory>
#include <string>

#include "engine/app/system.hpp"
#include "engine/core/random.hpp"
#include "platform/ads/local/ad_presenter.hpp"
#include "platform/ads/local/local_ad_options.hpp"
#include "platform/ads/mediation.hpp"
#include "platform/common/timer_queue.hpp"

namespace platform::ads {

class LocalAdNetwork final : public IMediation, public engine::System {
public:
    static constexpr const char* kNetworkName = "SlingbrawlHouse";

    explicit LocalAdNetwork(LocalAdOptions options, std::shared_ptr<IAdPresenter> presenter = nullptr);

    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }

    void LoadInterstitial(const std::string& unit) override { Load(AdFormat::Interstitial, unit); }
    bool IsInterstitialReady(const std::string& unit) const override { return IsReady(AdFormat::Interstitial, unit); }
    void ShowInterstitial(const std::string& unit, std::string_view, std::string_view) override {
        Show(AdFormat::Interstitial, unit);
    }
    void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                            const std::string& value) override;

    void LoadRewardedAd(const std::string& unit) override { Load(AdFormat::Rewarded, unit); }
    bool IsRewardedAdReady(const std::string& unit) const override { return IsReady(AdFormat::Rewarded, unit); }
    void ShowRewardedAd(const std::string& unit, std::string_view, std::string_view) override {
        Show(AdFormat::Rewarded, unit);
    }
    void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                          const std::string& value) override;

    void CreateBanner(const std::string& unit, BannerPosition position) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void SetBannerBackgroundColor(const std::string& unit, Color color) override;
    void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
    void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                      const std::string& value) override;

    // engine::System: the network's clock.
    void OnFrameBegin() override { Tick(); }
    void Tick();

    void SetPresenter(std::shared_ptr<IAdPresenter> presenter);
    const LocalAdOptions& options() const { return _options; }
    // The extra parameters a unit was given, for whoever wants to see what bids were attached.
    std::string ExtraParameter(const std::string& unit, const std::string& key) const;
    bool showingFullScreen() const { return _showing; }

private:
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        bool loading = false;
        bool ready = false;
        bool bannerCreated = false;
        bool bannerVisible = false;
        BannerPosition position = BannerPosition::BottomCenter;
        Color background;
        int creative = 0;
        int bannerGeneration = 0;  // a hide or a new show leaves older loads without effect
        std::map<std::string, std::string> extras;
    };

    Unit& UnitFor(AdFormat format, const std::string& unit);
    bool IsReady(AdFormat format, const std::string& unit) const;
    FormatEvents& EventsOf(AdFormat format);
    AdInfo InfoFor(AdFormat format, const std::string& unit) const;
    void Load(AdFormat format, const std::string& unit);
    void Show(AdFormat format, const std::string& unit);
    void LoadBanner(const std::string& unit, int generation);
    void Soon(std::function<void()> fn);
    double Now() const;

    LocalAdOptions _options;
    std::shared_ptr<IAdPresenter> _presenter;
    engine::Rng _rng;
    TimerQueue _timers;
    std::map<std::string, Unit> _units;
    bool _initStarted = false;
    bool _initialized = false;
    bool _showing = false;
};

}  // namespace platform::ads
