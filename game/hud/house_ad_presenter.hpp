#pragma once
// The house ad network's ads drawn over the game in a windowed run: a full-screen card with a
// countdown and a close button (closing before the countdown ends means "not watched", so a
// rewarded ad grants nothing), and a strip at the bottom for the banner.
#include <string>

#include "engine/core/object.hpp"
#include "platform/ads/local/ad_presenter.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace gameplay {

class HouseAdPresenter final : public platform::ads::IAdPresenter {
public:
    void ShowFullScreen(const platform::ads::FullScreenAd& ad, OnClicked onClicked, OnClosed onClosed) override;
    void ShowBanner(const std::string& unit, platform::ads::BannerPosition position, platform::ads::Color background,
                    int creative, OnClicked onClicked) override;
    void HideBanner(const std::string& unit) override;
    void Tick(double now) override;

    bool showingFullScreen() const { return static_cast<bool>(_onClosed); }
    // The close button, as a player would press it.
    void Close();

private:
    engine::Ref<engine::GameObject> _card;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::GameObject> _banner;
    std::string _bannerUnit;
    OnClosed _onClosed;
    double _endsAt = -1;  // real time the countdown ends; -1 until the first tick
    double _length = 5;
    bool _rewarded = false;
    double _now = 0;
};

}  // namespace gameplay
