/*
 * Plays a viewer with a clock: showing an ad stores its end time and callback, and Tick runs the
 * callback once that time has come. A stored callback is what marks an ad as on screen.
 */
#include "platform/ads/local/ad_presenter.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace platform::ads {

void HeadlessAdPresenter::ShowFullScreen(const FullScreenAd& ad, OnClicked, OnClosed onClosed) {
    const double now = engine::Time::realtimeSinceStartup();
    _watched = !_closeEarly;
    _closeAt = now + (_closeEarly ? ad.countdown * 0.5 : ad.countdown);
    _onClosed = std::move(onClosed);
    engine::Log::Info("[ads local] {} house ad {} on screen for {:.1f} s", ToString(ad.format), ad.creative,
                      _closeAt - now);
}

void HeadlessAdPresenter::ShowBanner(const std::string&, BannerPosition, Color, int, OnClicked) {
    _bannerVisible = true;
}

void HeadlessAdPresenter::HideBanner(const std::string&) { _bannerVisible = false; }

void HeadlessAdPresenter::Tick(double now) {
    if (!_onClosed || now < _closeAt) return;
    // Emptied before the call, so the callback can start the next ad without its own callback
    // being wiped afterwards.
    auto done = std::move(_onClosed);
    _onClosed = nullptr;
    done(_watched);
}

}  // namespace platform::ads
