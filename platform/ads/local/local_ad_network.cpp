/*
 * Simulates an ad network on a timer queue. Load, Show and the banner calls change the state kept
 * for each unit and queue their outcome; Tick runs what is due, which raises the events, and then
 * gives the presenter its turn. Full-screen ads go from loading to ready to shown, with `_showing`
 * letting one through at a time. A banner instead keeps reloading itself while it is visible.
 * Outcomes come from one seeded random sequence, so adding or reordering draws changes the later
 * results of a run.
 */
#include "platform/ads/local/local_ad_network.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/io/trace.hpp"

namespace platform::ads {

LocalAdNetwork::LocalAdNetwork(LocalAdOptions options, std::shared_ptr<IAdPresenter> presenter)
    : _options(options), _presenter(std::move(presenter)), _rng(options.seed) {
    // Together with SetPresenter ignoring null, this keeps `_presenter` set, and the show and hide
    // code relies on that.
    if (!_presenter) _presenter = std::make_shared<HeadlessAdPresenter>(_options.closeEarly);
}

void LocalAdNetwork::SetPresenter(std::shared_ptr<IAdPresenter> presenter) {
    if (presenter) _presenter = std::move(presenter);
}

namespace {
// Ad requests and their outcomes go to the trace, so a run's record shows what was asked and given.
void TraceAd(const char* step, AdFormat format, const std::string& unit) {
    if (engine::Trace::enabled()) engine::Trace::Record("ad", {{"step", step}, {"format", ToString(format)}, {"unit", unit}});
}
}  // namespace

double LocalAdNetwork::Now() const { return engine::Time::realtimeSinceStartup(); }

// Answers are never given inside the call that asked: a real SDK answers later, and callers'
// handlers must not run while the caller is half-way through its own step.
void LocalAdNetwork::Soon(std::function<void()> fn) { _timers.At(Now(), std::move(fn)); }

void LocalAdNetwork::Tick() {
    // Timers go first, so an ad put up by one of them reaches the presenter's Tick in the same
    // frame.
    _timers.RunDue(Now());
    if (_presenter) _presenter->Tick(Now());
}

void LocalAdNetwork::Initialize() {
    // Repeated calls must not queue a second start. `_initialized` turns true only when the timer
    // runs.
    if (_initStarted) return;
    _initStarted = true;
    engine::Log::Info("[ads local] initialising (fill {}, latency {} s, display failures {})", _options.fill,
                      _options.latency, _options.displayFail);
    _timers.At(Now() + _options.initDelay, [this] {
        _initialized = true;
        engine::Log::Info("[ads local] initialised");
    });
}

// Creates the unit on first use and overwrites its format each time, so one unit id should stay
// with one format.
LocalAdNetwork::Unit& LocalAdNetwork::UnitFor(AdFormat format, const std::string& unit) {
    auto& u = _units[unit];
    u.format = format;
    return u;
}

// Looks the unit up without creating it. A unit loaded under another format counts as not ready.
bool LocalAdNetwork::IsReady(AdFormat format, const std::string& unit) const {
    auto it = _units.find(unit);
    return _initialized && it != _units.end() && it->second.format == format && it->second.ready;
}

FormatEvents& LocalAdNetwork::EventsOf(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return banner;
        case AdFormat::Interstitial: return interstitial;
        case AdFormat::Rewarded: return rewarded;
    }
    return interstitial;
}

AdInfo LocalAdNetwork::InfoFor(AdFormat format, const std::string& unit) const {
    return AdInfo{kNetworkName, unit, ToString(format), _options.revenue};
}

void LocalAdNetwork::Load(AdFormat format, const std::string& unit) {
    TraceAd("load", format, unit);
    if (!_initialized) {
        // The unit's state is left alone, so nothing is retried after start-up; the caller has to
        // load again.
        Soon([this, format, unit] {
            EventsOf(format).loadFailed.Raise(unit, AdError{ErrorCode::NotInitialized, "the network is not initialised"});
        });
        return;
    }
    Unit& u = UnitFor(format, unit);
    if (u.loading) return;  // one load per unit at a time, like the SDKs
    // An ad is already waiting, so the event is raised again without a new draw or the latency.
    if (u.ready) {
        Soon([this, format, unit] { EventsOf(format).loaded.Raise(unit, InfoFor(format, unit)); });
        return;
    }
    u.loading = true;
    _timers.At(Now() + _options.latency, [this, format, unit] {
        Unit& unitState = UnitFor(format, unit);
        // Cleared before the events, so a handler of loadFailed can call Load again at once. In
        // the same way `ready` is set before `loaded` is raised, so that handler can show the ad.
        unitState.loading = false;
        if (_rng.Value() < _options.fill || _options.fill >= 1.0) {
            unitState.ready = true;
            unitState.creative = _rng.Range(0, 1 << 16);
            TraceAd("loaded", format, unit);
            EventsOf(format).loaded.Raise(unit, InfoFor(format, unit));
        } else {
            TraceAd("no_fill", format, unit);
            EventsOf(format).loadFailed.Raise(unit, AdError{ErrorCode::NoFill, "no house ad to fill the request"});
        }
    });
}

void LocalAdNetwork::Show(AdFormat format, const std::string& unit) {
    TraceAd("show", format, unit);
    const AdInfo info = InfoFor(format, unit);
    // Sends a refusal through the queue, so even an immediate failure reaches handlers after Show
    // has returned.
    auto fail = [this, format, unit, info](ErrorCode code, std::string message) {
        Soon([this, format, unit, info, code, message] {
            TraceAd("display_failed", format, unit);
            EventsOf(format).displayFailed.Raise(unit, AdError{code, message}, info);
        });
    };
    // The order of the checks matters: these two refusals leave a loaded ad in place, while a
    // display failure comes after `ready` is cleared and uses the ad up.
    if (_showing) return fail(ErrorCode::AlreadyShowing, "another full-screen ad is on screen");
    if (!IsReady(format, unit)) return fail(ErrorCode::AdNotReady, "the unit has no ad loaded");
    Unit& u = UnitFor(format, unit);
    u.ready = false;  // an ad is shown once
    // A rate of 0 or 1 settles the matter without a random draw; only a rate in between takes one.
    if (_options.displayFail > 0 && (_options.displayFail >= 1.0 || _rng.Value() < _options.displayFail))
        return fail(ErrorCode::DisplayFailed, "the house ad could not be drawn");

    // Set now and not in the queued step, so a second Show in the same frame is refused.
    _showing = true;
    FullScreenAd ad{format, unit, _options.countdown, u.creative};
    Soon([this, format, unit, info, ad] {
        TraceAd("displayed", format, unit);
        EventsOf(format).displayed.Raise(unit, info);
        EventsOf(format).revenuePaid.Raise(unit, info);
        _presenter->ShowFullScreen(
            ad, [this, format, unit, info] { EventsOf(format).clicked.Raise(unit, info); },
            [this, format, unit, info](bool watchedToEnd) {
                // Cleared before the events, so a handler of `hidden` can show another ad. The
                // reward comes before `hidden`, which lets the caller know by then whether it was
                // earned; an ad closed early raises `hidden` alone.
                _showing = false;
                TraceAd(watchedToEnd ? "watched" : "closed_early", format, unit);
                if (format == AdFormat::Rewarded && watchedToEnd) rewardReceived.Raise(unit, Reward{}, info);
                EventsOf(format).hidden.Raise(unit, info);
            });
    });
}

// Only records the position; nothing is drawn or loaded until ShowBanner.
void LocalAdNetwork::CreateBanner(const std::string& unit, BannerPosition position) {
    Unit& u = UnitFor(AdFormat::Banner, unit);
    u.bannerCreated = true;
    u.position = position;
}

void LocalAdNetwork::ShowBanner(const std::string& unit) {
    Unit& u = UnitFor(AdFormat::Banner, unit);
    if (!u.bannerCreated) {
        engine::Log::Warning("[ads local] banner {} shown before it was created", unit);
        return;
    }
    if (u.bannerVisible) return;
    u.bannerVisible = true;
    TraceAd("show", AdFormat::Banner, unit);
    // The generation number marks which showing a queued load belongs to. If a load was queued as
    // 1, hiding makes the number 2 and showing again makes it 3, so the old load drops out and
    // only the new one goes on.
    LoadBanner(unit, ++u.bannerGeneration);
}

void LocalAdNetwork::LoadBanner(const std::string& unit, int generation) {
    _timers.At(Now() + _options.latency, [this, unit, generation] {
        Unit& u = UnitFor(AdFormat::Banner, unit);
        if (!u.bannerVisible || u.bannerGeneration != generation) return;
        const AdInfo info = InfoFor(AdFormat::Banner, unit);
        if (!_initialized) {
            banner.loadFailed.Raise(unit, AdError{ErrorCode::NotInitialized, "the network is not initialised"});
        } else if (_rng.Value() < _options.fill || _options.fill >= 1.0) {
            u.creative = _rng.Range(0, 1 << 16);
            // The strip is put up before the events, so a handler that hides the banner hides one
            // that is already there.
            _presenter->ShowBanner(unit, u.position, u.background, u.creative,
                                   [this, unit, info] { banner.clicked.Raise(unit, info); });
            banner.loaded.Raise(unit, info);
            banner.revenuePaid.Raise(unit, info);
        } else {
            banner.loadFailed.Raise(unit, AdError{ErrorCode::NoFill, "no house banner to fill the request"});
        }
        // Runs after a failed load too, which makes it the retry as well. The latency is taken off
        // because LoadBanner adds it again: with a refresh of 30 and a latency of 1, the timer
        // waits 29 and the answers come 30 seconds apart. Zero or less means no refresh and no
        // retry.
        if (_options.bannerRefresh > 0)
            _timers.At(Now() + _options.bannerRefresh - _options.latency, [this, unit, generation] {
                const Unit& again = UnitFor(AdFormat::Banner, unit);
                if (again.bannerVisible && again.bannerGeneration == generation) LoadBanner(unit, generation);
            });
    });
}

void LocalAdNetwork::HideBanner(const std::string& unit) {
    Unit& u = UnitFor(AdFormat::Banner, unit);
    if (!u.bannerVisible) return;
    u.bannerVisible = false;
    // Makes loads and refreshes still in the queue stale, even if the banner is shown again before
    // they fall due.
    ++u.bannerGeneration;
    _presenter->HideBanner(unit);
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& unit, Color color) {
    // Stored for the next time the banner is drawn; one already on screen is not repainted here.
    UnitFor(AdFormat::Banner, unit).background = color;
}

void LocalAdNetwork::SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
    UnitFor(AdFormat::Banner, unit).extras[key] = value;
}
void LocalAdNetwork::SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                                  const std::string& value) {
    // Shares one map with SetBannerExtraParameter, so for the same key the later call wins.
    UnitFor(AdFormat::Banner, unit).extras[key] = value;
}
void LocalAdNetwork::SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                        const std::string& value) {
    UnitFor(AdFormat::Interstitial, unit).extras[key] = value;
}
void LocalAdNetwork::SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                                      const std::string& value) {
    UnitFor(AdFormat::Rewarded, unit).extras[key] = value;
}

// Returns an empty string both for an unknown unit and for a key that was not set, and creates
// neither.
std::string LocalAdNetwork::ExtraParameter(const std::string& unit, const std::string& key) const {
    auto it = _units.find(unit);
    if (it == _units.end()) return {};
    auto e = it->second.extras.find(key);
    return e == it->second.extras.end() ? std::string{} : e->second;
}

}  // namespace platform::ads
