#pragma once
// What puts the house network's ads in front of the player. The UI draws them over the game (a
// countdown and a close button for full-screen ads, a strip at the bottom for the banner); the
// headless presenter plays the viewer's part on its own so runs without a window go on.
#include <functional>
#include <string>

#include "platform/ads/ad_types.hpp"

namespace platform::ads {

struct FullScreenAd {
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    double countdown = 5;  // seconds before the ad may end
    int creative = 0;      // which house creative to draw; the presenter picks the look
};

class IAdPresenter {
public:
    using OnClosed = std::function<void(bool watchedToEnd)>;
    using OnClicked = std::function<void()>;

    virtual ~IAdPresenter() = default;
    // Puts the ad over the game. onClosed runs exactly once, with true when the viewer let the
    // countdown run out and false when the ad was closed before.
    virtual void ShowFullScreen(const FullScreenAd& ad, OnClicked onClicked, OnClosed onClosed) = 0;
    virtual void ShowBanner(const std::string& unit, BannerPosition position, Color background, int creative,
                            OnClicked onClicked) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    // Called by the network once a frame with the engine's real time.
    virtual void Tick(double /*now*/) {}
};

// Watches every full-screen ad to the end of its countdown, or closes it halfway when told to.
class HeadlessAdPresenter final : public IAdPresenter {
public:
    explicit HeadlessAdPresenter(bool closeEarly = false) : _closeEarly(closeEarly) {}

    void ShowFullScreen(const FullScreenAd& ad, OnClicked onClicked, OnClosed onClosed) override;
    void ShowBanner(const std::string& unit, BannerPosition position, Color background, int creative,
                    OnClicked onClicked) override;
    void HideBanner(const std::string& unit) override;
    void Tick(double now) override;

    void SetCloseEarly(bool on) { _closeEarly = on; }
    bool showingFullScreen() const { return static_cast<bool>(_onClosed); }
    bool bannerVisible() const { return _bannerVisible; }

private:
    bool _closeEarly;
    double _closeAt = 0;
    bool _watched = false;
    OnClosed _onClosed;
    bool _bannerVisible = false;
};

}  // namespace platform::ads
