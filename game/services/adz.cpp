/*
 * Runs the game's ads through the platform's mediation service. The start-up routine brings up the
 * bidder, then mediation, then attaches the event handlers, and only after that creates the banner
 * and loads the full-screen ads; with a bidder present, each of these waits for the answer to its
 * own bid. From then on events drive the flow: a failed load schedules a retry, a closed or
 * undisplayable ad starts the next load, and the caller's stored callback receives the outcome.
 */
#include "game/services/adz.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "game/services/adz_amazon.hpp"
#include "game/services/adz_touch_block.hpp"
#include "game/services/firebase_event_manager.hpp"
#include "game/services/internet_checker.hpp"
#include "game/services/tenjin_utils.hpp"
#include "platform/services.hpp"

namespace orvane::adz {

using platform::ads::AdError;
using platform::ads::AdInfo;

// Looked up on each call and not kept, so callers must expect null when the run has no such
// service.
platform::ads::IMediation* Adz::Mediation() { return platform::Services::mediation(); }

// Covers the singleton, the service and its initialisation together, so code that has passed this
// check may use Instance and Mediation() without testing them again.
bool Adz::ready() {
    auto* m = Mediation();
    return Instance != nullptr && m && m->IsInitialized();
}

bool Adz::IsRewaredAdAvailable() { return ready() && Mediation()->IsRewardedAdReady(id_max.rewarded()); }

// One failure waits 2 s, three wait 8 s, and from six on the delay stays at 64 s.
float Adz::RetryDelay(int failures) { return std::pow(2.0f, static_cast<float>(std::min(6, failures))); }

// These statics outlive the component. The rewarded callback is not among them because it is a
// field of the instance.
void Adz::ResetStatics() {
    _onInterstitialAdClosed = nullptr;
    id_max = AdzID{};
    noInterstitialAd = false;
}

void Adz::Logz(std::string_view text) { engine::Log::Info("[adz] {}", text); }

void Adz::FirebaseLog(std::string_view eventName) {
    Logz(fmt::format("firebase event: {}", eventName));
    // Straight to the service: ad steps are reported even before the game's analytics is ready.
    if (auto* a = platform::Services::analytics()) a->LogEvent(eventName);
}

void Adz::Awake() {
    // An instance that cannot claim the singleton stops here, before it loads ids or starts a
    // second start-up routine.
    if (!ClaimInstance()) return;
    engine::DontDestroyOnLoad(gameObject());
    // Must come before the routine starts: AdzAmazon copies its ad unit ids out of id_max in its
    // Awake.
    id_max = AdzID::Load(kMaxIdResource);
    StartRoutine(InitRoutine());
}

void Adz::OnDestroy() {
    // Locking holds the service alive while the handlers come off; if it is already gone, there is
    // nothing left to detach from.
    if (auto m = _subscribed.lock()) {
        // The three ad kinds are treated alike, so this also clears events that SetAdCallbacks
        // does not use, such as banner.hidden.
        for (auto* events : {&m->banner, &m->interstitial, &m->rewarded}) {
            events->loaded.RemoveAll(this);
            events->loadFailed.RemoveAll(this);
            events->displayed.RemoveAll(this);
            events->displayFailed.RemoveAll(this);
            events->clicked.RemoveAll(this);
            events->hidden.RemoveAll(this);
            events->expanded.RemoveAll(this);
            events->collapsed.RemoveAll(this);
            events->revenuePaid.RemoveAll(this);
        }
        m->rewardReceived.RemoveAll(this);
    }
    _subscribed.reset();
    ReleaseInstance();
}

engine::Routine Adz::InitRoutine() {
    co_await engine::NextFrame();
    adz_amazon = &gameObject().AddComponent<amazon::AdzAmazon>();
    adz_amazon->Init();

    auto* mediation = Mediation();
    // Ending here leaves ready() false: interstitial requests then run their callback at once, and
    // rewarded requests return false.
    if (!mediation) {
        engine::Log::Warning("[adz] no ad mediation service in this run; no ads will be shown");
        co_return;
    }
    Logz("init MaxSdk");
    // Completion is awaited by polling every 0.1 s, and the handlers and the first loads come
    // after it.
    mediation->Initialize();
    while (!mediation->IsInitialized()) co_await engine::Wait(0.1f);

    Logz("max init completed: " + id_max.appID());
    tenjin::TenjinUtils::Init();
    // Attached before anything is loaded, so the first loaded or failed event already finds its
    // handler.
    SetAdCallbacks();

    // A run without any demand service at all takes the path for no bidder.
    if (adz_amazon && platform::Services::demand()) {
        Logz("wait for amazon init...");
        while (adz_amazon && !adz_amazon->isInitialized()) co_await engine::Wait(0.1f);
        // The wait also ends when the bidder component is destroyed, and then there is nothing to
        // send requests through.
        if (!adz_amazon) co_return;
        // The answers can arrive after this object is destroyed, so the lambdas hold a Ref and
        // test it instead of using a bare this.
        engine::Ref<Adz> self(this);
        // The banner is created inside the callback, once AdzAmazon has attached the bid's answer
        // to the ad unit. A bid error takes the same way, so the banner does not depend on winning
        // a bid.
        adz_amazon->RequestBanner([self] {
            if (!self) return;
            self->CreateAdBanner();
            ShowAdBanner();
        });
        adz_amazon->RequestInterstitialVideo([self] {
            if (self) self->LoadInterstitial();
        });
        adz_amazon->RequestRewardedVideo([self] {
            if (self) self->LoadRewardedAd();
        });
    } else {
        // Set ahead of CreateAdBanner so that it is in place when the banner is made. The bidder
        // path leaves it out and asks for a 320 by 50 banner.
        mediation->SetBannerExtraParameter(id_max.banner(), "adaptive_banner", "true");
        CreateAdBanner();
        ShowAdBanner();
        LoadInterstitial();
        LoadRewardedAd();
    }
}

void Adz::SetAdCallbacks() {
    auto* m = Mediation();
    Logz("init max banner: " + id_max.banner());
    Logz("init max interstitial: " + id_max.interstitial());
    Logz("init max rewared: " + id_max.rewarded());
    // Remembers the very service the handlers go on, so OnDestroy detaches from that one and not
    // from whatever is current by then.
    _subscribed = platform::Services::all().mediation;

    m->banner.loaded.Add(this, &Adz::OnBannerAdLoadedEvent);
    m->banner.clicked.Add(this, &Adz::OnBannerAdClickedEvent);
    m->banner.loadFailed.Add(this, &Adz::OnBannerAdLoadFailedEvent);
    m->banner.expanded.Add(this, &Adz::OnBannerAdExpandedEvent);
    m->banner.collapsed.Add(this, &Adz::OnBannerAdCollapsedEvent);

    m->interstitial.loaded.Add(this, &Adz::OnInterstitialLoadedEvent);
    m->interstitial.loadFailed.Add(this, &Adz::OnInterstitialLoadFailedEvent);
    m->interstitial.displayed.Add(this, &Adz::OnInterstitialDisplayedEvent);
    m->interstitial.clicked.Add(this, &Adz::OnInterstitialClickedEvent);
    m->interstitial.hidden.Add(this, &Adz::OnInterstitialHiddenEvent);
    m->interstitial.displayFailed.Add(this, &Adz::OnInterstitialAdFailedToDisplayEvent);

    m->rewarded.loaded.Add(this, &Adz::OnRewardedAdLoadedEvent);
    m->rewarded.loadFailed.Add(this, &Adz::OnRewardedAdLoadFailedEvent);
    m->rewarded.displayed.Add(this, &Adz::OnRewardedAdDisplayedEvent);
    m->rewarded.clicked.Add(this, &Adz::OnRewardedAdClickedEvent);
    m->rewarded.hidden.Add(this, &Adz::OnRewardedAdHiddenEvent);
    m->rewarded.displayFailed.Add(this, &Adz::OnRewardedAdFailedToDisplayEvent);
    m->rewardReceived.Add(this, &Adz::OnRewardedAdReceivedRewardEvent);

    // One handler serves all three kinds; the unit and format in AdInfo tell them apart in the
    // report.
    m->banner.revenuePaid.Add(this, &Adz::OnAdRevenuePaidEvent);
    m->interstitial.revenuePaid.Add(this, &Adz::OnAdRevenuePaidEvent);
    m->rewarded.revenuePaid.Add(this, &Adz::OnAdRevenuePaidEvent);
}

// ---- banner ----

void Adz::CreateAdBanner() {
    auto* m = Mediation();
    if (!m) return;
    Logz("create ad banner");
    m->CreateBanner(id_max.banner(), platform::ads::BannerPosition::BottomCenter);
    // All components are zero, alpha included, so the area behind the banner is transparent.
    m->SetBannerBackgroundColor(id_max.banner(), platform::ads::Color{0, 0, 0, 0});
}

void Adz::ShowAdBanner() {
    if (ready()) Mediation()->ShowBanner(id_max.banner());
}

void Adz::HideAdBanner() {
    if (ready()) Mediation()->HideBanner(id_max.banner());
}

void Adz::OnBannerAdLoadedEvent(const std::string&, const AdInfo&) {
    Logz(" == OnBannerAdLoadedEvent ==");
    FirebaseLog("ad_banner_show");
}

void Adz::OnBannerAdLoadFailedEvent(const std::string&, const AdError& error) {
    Logz(std::string("OnBannerAd LoadFailedEvent") + platform::ads::ToString(error.code));
}

void Adz::OnBannerAdClickedEvent(const std::string&, const AdInfo&) {
    FirebaseLog("ad_click");
    FirebaseLog("ad_banner_click");
}

void Adz::OnBannerAdExpandedEvent(const std::string&, const AdInfo&) { Logz("OnBannerAdExpandedEvent"); }
void Adz::OnBannerAdCollapsedEvent(const std::string&, const AdInfo&) { Logz("OnBannerAdCollapsedEvent"); }

// ---- interstitial ----

void Adz::LoadInterstitial() {
    FirebaseLog("ad_interstitial_starttoload");
    if (auto* m = Mediation()) m->LoadInterstitial(id_max.interstitial());
}

// True means a show was requested and the callback is stored until the hidden or display-failed
// event. Otherwise the callback has already run when this returns, so a caller can hang its next
// step on it whatever the result.
bool Adz::ShowInterstitialAd(std::function<void()> onAdClosed) {
    // The noInterstitialAd switch concerns interstitials alone; banners and rewarded ads do not
    // look at it.
    if (ready() && !noInterstitialAd) {
        auto* m = Mediation();
        if (!m->IsInterstitialReady(id_max.interstitial())) {
            FirebaseLog("ad_interstitial_notloaded");
            if (onAdClosed) onAdClosed();
            return false;
        }
        // Stored before the show call, so an event raised during that call already finds it.
        _onInterstitialAdClosed = std::move(onAdClosed);
        m->ShowInterstitial(id_max.interstitial());
        return true;
    }
    if (onAdClosed) onAdClosed();
    return false;
}

void Adz::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
    Logz(" == OnInterstitialLoadedEvent ==");
    // A success ends the run of failures, so the next failure waits 2 s again.
    _retryAttempt = 0;
}

void Adz::OnInterstitialLoadFailedEvent(const std::string&, const AdError&) {
    FirebaseLog("ad_interstitial_failtoload");
    // Counted before the delay is worked out: the first failure passes 1 and waits 2 s, not 2^0 =
    // 1 s.
    _retryAttempt += 1;
    StartRoutine(Reload(RetryDelay(_retryAttempt), false));
}

// Shared by both full-screen kinds, with the flag choosing the loader. The failure counts are left
// alone here; only a loaded event sets them back to 0.
engine::Routine Adz::Reload(float delay, bool rewarded) {
    co_await engine::Wait(delay);
    if (rewarded) LoadRewardedAd();
    else LoadInterstitial();
}

void Adz::OnInterstitialDisplayedEvent(const std::string&, const AdInfo&) {
    FirebaseLog("ad_interstitial_start");
    firebase::FirebaseEventManager::AdInterstitialDisplay();
    BlockTouch(true);
}

void Adz::OnInterstitialClickedEvent(const std::string&, const AdInfo&) {
    FirebaseLog("ad_click");
    FirebaseLog("ad_interstitial_click");
}

// The stored callback is taken out before it runs: it may ask for the next ad at once, and that
// request's callback must not be cleared by this one's end.
void Adz::RunInterstitialCallback() {
    auto cb = std::move(_onInterstitialAdClosed);
    _onInterstitialAdClosed = nullptr;
    if (cb) cb();
}

// Taking the callback out also keeps the outcome single. When a reward is earned, the reward event
// runs it with true; the hidden event that follows finds it empty, so its false never reaches the
// caller.
void Adz::RunRewardedCallback(bool rewarded) {
    auto cb = std::move(_onReawredAdCompleted);
    _onReawredAdCompleted = nullptr;
    if (cb) cb(rewarded);
}

void Adz::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
    FirebaseLog("ad_interstitial_end");
    firebase::FirebaseEventManager::AdInterstitialEnd();
    // Requested ahead of the callback, so the next ad is already on its way while the caller
    // carries on.
    LoadInterstitial();
    RunInterstitialCallback();
    BlockTouch(false);
}

void Adz::OnInterstitialAdFailedToDisplayEvent(const std::string&, const AdError&, const AdInfo&) {
    FirebaseLog("ad_interstitial_failtoplay");
    LoadInterstitial();
    BlockTouch(false);
    // The request still ends: a caller waiting to load the next scene must not wait for ever.
    RunInterstitialCallback();
}

// ---- rewarded ----

void Adz::LoadRewardedAd() {
    FirebaseLog("ad_reward_starttoload");
    if (auto* m = Mediation()) m->LoadRewardedAd(id_max.rewarded());
}

// Static front for callers without an instance; ready() has made sure that Instance is set before
// it is used.
bool Adz::ShowRewaredAd(std::function<void(bool)> onAdCompleted) {
    if (!ready()) return false;
    return Instance->_ShowRewaredAd(std::move(onAdCompleted));
}

// True means the request was accepted, not that the ad is on screen: showing waits for the
// internet check. On false the callback is dropped without being run.
bool Adz::_ShowRewaredAd(std::function<void(bool)> onAdCompleted) {
    if (!ready()) return false;
    if (!IsRewaredAdAvailable()) {
        FirebaseLog("ad_reward_notloaded");
        return false;
    }
    // Stored before the check starts, so it is in place whenever okCallback leads to the ad's
    // events.
    _onReawredAdCompleted = std::move(onAdCompleted);
    // Shown only once the device is online; the checker's overlay covers the game meanwhile.
    InternetChecker& checker = InternetChecker::instance();
    // Captures nothing and looks the service up again when it runs, since the check may end much
    // later.
    checker.okCallback = [] {
        if (auto* m = Mediation()) m->ShowRewardedAd(id_max.rewarded());
    };
    checker.StartChecking();
    return true;
}

void Adz::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    Logz(" == OnRewardedAdLoadedEvent ==");
    _rwdRetryAttempt = 0;
}

void Adz::OnRewardedAdLoadFailedEvent(const std::string&, const AdError&) {
    FirebaseLog("ad_reward_failtoload");
    // Counted apart from the interstitial's failures, so trouble with one kind does not lengthen
    // the other's delay.
    _rwdRetryAttempt += 1;
    StartRoutine(Reload(RetryDelay(_rwdRetryAttempt), true));
}

void Adz::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
    FirebaseLog("ad_reward");
    FirebaseLog("ad_reward_start");
    firebase::FirebaseEventManager::AdRewardDisplay();
    BlockTouch(true);
}

void Adz::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
    FirebaseLog("ad_click");
    FirebaseLog("ad_reward_click");
}

void Adz::OnRewardedAdReceivedRewardEvent(const std::string&, const platform::ads::Reward&, const AdInfo&) {
    Logz("OnRewardedAdReceivedRewardEvent");
    FirebaseLog("ad_reward_end");
    RunRewardedCallback(true);
}

void Adz::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
    Logz("OnRewardedAdHiddenEvent");
    RunRewardedCallback(false);
    LoadRewardedAd();
    BlockTouch(false);
}

void Adz::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdError&, const AdInfo&) {
    FirebaseLog("ad_reward_failtoplay");
    LoadRewardedAd();
    BlockTouch(false);
    // No reward, but the caller hears so: its button or popup must not wait for ever.
    RunRewardedCallback(false);
}

// ---- revenue and overlay ----

void Adz::OnAdRevenuePaidEvent(const std::string&, const AdInfo& info) {
    auto* a = platform::Services::analytics();
    if (!a) return;
    // Platform and currency are fixed texts, so info.revenue is reported as US dollars; the other
    // values come from the event.
    a->LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                  {"ad_source", info.networkName},
                                  {"ad_unit_name", info.adUnitIdentifier},
                                  {"ad_format", info.adFormat},
                                  {"value", info.revenue},
                                  {"currency", "USD"}});
}

void Adz::BlockTouch(bool value) {
    // Made on first use and kept for later ads. A failed display may be the first to call this
    // with false; the block is then created and left inactive.
    if (!_blockTouch) _blockTouch = &AdzTouchBlock::Create();
    _blockTouch->SetActive(value);
}

}  // namespace orvane::adz
