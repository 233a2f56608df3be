/*
 * Drives HouseAdPresenter with hand-fed times and records what its callback reports. Tick takes an
 * absolute time; the first one after ShowFullScreen starts the countdown, and a later Tick or
 * Close settles whether the ad was watched. Both tests reset the scene manager before and after,
 * because showing an ad puts named objects into the scene and one case must not find those of
 * another.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "game/hud/house_ad_presenter.hpp"

using gameplay::HouseAdPresenter;
using platform::ads::AdFormat;
using platform::ads::FullScreenAd;

namespace {
struct Outcome {
    // Empty until the callback runs, so no answer yet differs from a reported false.
    std::optional<bool> watched;
    int calls = 0;
};

FullScreenAd Ad(AdFormat format, double countdown) {
    FullScreenAd ad;
    ad.format = format;
    ad.countdown = countdown;
    return ad;
}
}  // namespace

TEST(HouseAdPresenterTest, ClosingARewardedAdBeforeTheCountdownEndsIsNotWatched) {
    engine::SceneManager::Reset();
    struct Case {
        double closeAt;
        bool watched;
    } cases[] = {{1.0, false}, {4.9, false}, {5.0, true}, {9.0, true}};
    for (auto& c : cases) {
        HouseAdPresenter presenter;
        Outcome out;
        presenter.ShowFullScreen(Ad(AdFormat::Rewarded, 5), nullptr, [&](bool w) {
            out.watched = w;
            ++out.calls;
        });
        ASSERT_NE(engine::GameObject::Find("house_ad/close"), nullptr);
        presenter.Tick(100.0);
        // Time is measured from the first tick: 104.9 leaves the 5 unfinished, 105.0 just
        // completes it.
        presenter.Tick(100.0 + c.closeAt);
        EXPECT_TRUE(presenter.showingFullScreen()) << "a rewarded ad waits for its close button";
        presenter.Close();
        // A repeated close must not report twice.
        presenter.Close();
        EXPECT_EQ(out.calls, 1) << "closed at " << c.closeAt;
        EXPECT_EQ(out.watched, c.watched) << "closed at " << c.closeAt;
        engine::SceneManager::Reset();
    }
}

TEST(HouseAdPresenterTest, AnInterstitialEndsByItselfAndASecondRequestIsRefused) {
    engine::SceneManager::Reset();
    HouseAdPresenter presenter;
    Outcome first, second;
    presenter.ShowFullScreen(Ad(AdFormat::Interstitial, 3), nullptr, [&](bool w) {
        first.watched = w;
        ++first.calls;
    });
    presenter.ShowFullScreen(Ad(AdFormat::Rewarded, 3), nullptr, [&](bool w) {
        second.watched = w;
        ++second.calls;
    });
    // The refusal is reported inside the call, before any tick.
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.watched, false);
    presenter.Tick(10.0);
    presenter.Tick(12.0);
    EXPECT_EQ(first.calls, 0);
    presenter.Tick(13.0);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.watched, true);
    EXPECT_FALSE(presenter.showingFullScreen());
    engine::SceneManager::Reset();
}
