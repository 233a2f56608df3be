/*
 * Draws a full-screen ad card and a banner strip from plain UI widgets, each on a canvas that
 * survives scene loads. A stored _onClosed marks a full-screen ad as open: ShowFullScreen sets it,
 * Tick starts and shows the countdown, and Close clears it and reports whether the time was
 * served. Tick must keep being called, since it supplies the clock that Close judges by. The
 * banner has its own object and takes no part in this cycle.
 */
#include "game/hud/house_ad_presenter.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_image.hpp"

namespace gameplay {
namespace {
// Above every screen of the game, the touch-blocking overlay included.
constexpr int kAdSortingOrder = 900;

const char* const kSlogans[] = {"Dash. Hit. Win.", "Drag, release, launch!", "Three lives. One champion."};

engine::Text& Label(engine::Transform& parent, const char* name, std::string text, float size, engine::Vector2 at,
                    engine::Vector2 box) {
    engine::Text& t = engine::ui::CreateText(name, parent, std::move(text), size);
    t.SetAlignment(engine::TextAnchor::MiddleCenter);
    auto* rt = t.GetComponent<engine::RectTransform>();
    rt->SetSizeDelta(box);
    rt->SetAnchoredPosition(at);
    return t;
}
}  // namespace

void HouseAdPresenter::ShowFullScreen(const platform::ads::FullScreenAd& ad, OnClicked, OnClosed onClosed) {
    if (_onClosed) {  // one at a time: the newer request is answered as not watched
        if (onClosed) onClosed(false);
        return;
    }
    _onClosed = std::move(onClosed);
    _rewarded = ad.format == platform::ads::AdFormat::Rewarded;
    _length = ad.countdown;
    // The countdown starts at the first Tick, not here, because this call is given no clock value.
    _endsAt = -1;

    engine::Canvas& canvas = engine::ui::CreateCanvas("house_ad", kAdSortingOrder);
    engine::DontDestroyOnLoad(canvas.gameObject());
    _card = &canvas.gameObject();
    engine::Transform& root = canvas.transform();
    auto& shade = engine::ui::CreateImage("shade", root, engine::Color(0.05f, 0.06f, 0.10f, 0.96f));
    engine::ui::Fill(*shade.GetComponent<engine::RectTransform>());
    Label(root, "brand", "slingbrawl", 120, {0, 420}, {1000, 180});
    // The cast to unsigned keeps the index within 0 to 2 even for a negative creative; creative 4,
    // for example, gives 4 % 3 = 1, the second slogan.
    Label(root, "slogan", kSlogans[static_cast<unsigned>(ad.creative) % 3], 64, {0, 220}, {1000, 120});
    Label(root, "kind", _rewarded ? "Watch to the end for your reward" : "Advertisement", 44, {0, -200}, {1000, 90});
    _countdown = &Label(root, "countdown", "", 56, {0, -320}, {1000, 100});
    engine::Button& close = engine::ui::CreateButton("close", root, "X");
    auto* rt = close.GetComponent<engine::RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetSizeDelta({150, 150});
    rt->SetAnchoredPosition({-110, -110});
    // The button captures a bare `this`, so the presenter has to outlive the card.
    close.onClick.Add([this] { Close(); });
}

// Ends the ad for the close button and for an interstitial whose time is up. A second call finds
// _onClosed empty and returns, so one ad is answered once.
void HouseAdPresenter::Close() {
    if (!_onClosed) return;
    // Uses the time of the last Tick. With a length of 5 and a first tick at 100, _endsAt is 105:
    // closing at 104.9 reports false, at 105 true. Before the first tick _endsAt is still -1,
    // which also counts as not watched.
    const bool watched = _endsAt >= 0 && _now >= _endsAt;
    // The callback is taken out and the state cleared before it runs, so it may open the next ad
    // at once without being turned away as a second request.
    OnClosed done = std::move(_onClosed);
    _onClosed = nullptr;
    if (auto* card = _card.get()) engine::Destroy(card);
    _card.reset();
    done(watched);
}

void HouseAdPresenter::Tick(double now) {
    _now = now;
    // The time is stored above even with no ad open; only the countdown needs one.
    if (!_onClosed) return;
    if (_endsAt < 0) _endsAt = now + _length;
    const double left = _endsAt - now;
    if (auto* t = _countdown.get()) {
        // Rounding up makes 4.2 seconds left read as 5 and holds the 1 until the end, so a 0 does
        // not appear.
        if (left > 0)
            t->SetText(fmt::format("{} {}", _rewarded ? "Reward in" : "Skip in", static_cast<int>(std::ceil(left))));
        else
            t->SetText(_rewarded ? "Reward earned: close the ad" : "You can close the ad");
    }
    // An interstitial closes itself once its time is up; a rewarded ad waits for the close button.
    if (left <= 0 && !_rewarded) Close();
}

void HouseAdPresenter::ShowBanner(const std::string& unit, platform::ads::BannerPosition position,
                                  platform::ads::Color background, int, OnClicked) {
    // One strip at a time: the previous banner goes before the new one is built. The new canvas
    // sorts one below the full-screen card, which therefore covers it.
    HideBanner(_bannerUnit);
    _bannerUnit = unit;
    engine::Canvas& canvas = engine::ui::CreateCanvas("house_banner", kAdSortingOrder - 1);
    engine::DontDestroyOnLoad(canvas.gameObject());
    _banner = &canvas.gameObject();
    // An alpha of 0 is taken as fully opaque, so the strip stays visible; other positive values
    // are used as given.
    auto& strip = engine::ui::CreateImage("strip", canvas.transform(),
                                          engine::Color(background.r, background.g, background.b, background.a > 0 ? background.a : 1));
    auto* rt = strip.GetComponent<engine::RectTransform>();
    const bool bottom = position == platform::ads::BannerPosition::BottomCenter;
    // Any position other than BottomCenter goes to the top. Anchors and pivot share the chosen
    // edge, so the 100 units of height extend into the screen.
    rt->SetAnchors({0, bottom ? 0.0f : 1.0f}, {1, bottom ? 0.0f : 1.0f});
    rt->SetPivot({0.5f, bottom ? 0.0f : 1.0f});
    rt->SetSizeDelta({0, 100});
    rt->SetAnchoredPosition({0, 0});
    Label(strip.transform(), "text", "slingbrawl - play the next battle!", 36, {0, 0}, {1000, 96});
}

// The unit name is not compared: whichever strip is up is removed, and with none up the call is
// harmless.
void HouseAdPresenter::HideBanner(const std::string&) {
    if (auto* b = _banner.get()) engine::Destroy(b);
    _banner.reset();
}

}  // namespace gameplay
