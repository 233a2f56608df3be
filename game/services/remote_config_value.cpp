/*
 * Moves the tuning values from built-in defaults to published ones in a chain: Start runs Init,
 * which waits for Firebase, then come SetDefaults, FetchRemoteConfig,
 * ActivateRetrievedRemoteConfigValues and Ready. Each asynchronous step starts the next from its
 * callback, so a step that stops early leaves `ready` false. The param readers share ReadInt,
 * which looks at that static flag first and therefore works with no component alive.
 */
#include "game/services/remote_config_value.hpp"

#include <climits>
#include <set>

#include "engine/core/log.hpp"
#include "game/services/firebase_utils.hpp"
#include "platform/services.hpp"

namespace orvane::firebase {

void RemoteConfigValue::Reset() {
    instance = nullptr;
    ready = false;
}

void RemoteConfigValue::Awake() {
    // A second component removes its own object and returns before touching `ready`, so the first
    // one's activated values stay readable.
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    // Static, and untouched by OnDestroy: a new instance clears it so that reads wait for its own
    // chain.
    ready = false;
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void RemoteConfigValue::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RemoteConfigValue::Start() {
    // Keeps a duplicate turned away in Awake from starting a second fetch.
    if (instance != this) return;
    StartRoutine(Init());
}

engine::Routine RemoteConfigValue::Init() {
    engine::Log::Info("[remote config init] wait for firebase Initialized");
    while (!FirebaseUtils::isFirebaseReady()) co_await engine::Wait(1.0f);
    SetDefaults();
}

void RemoteConfigValue::SetDefaults() {
    engine::Log::Info("[remote config] set defaults");
    defaults[key_interstitial_ad_timing] = std::int64_t{default_interstitial_ad_timing};
    defaults[key_interstitial_ad_place] = std::int64_t{default_interstitial_ad_place};
    defaults[key_skill_gacha_price] = std::int64_t{default_skill_gacha_price};
    auto* service = platform::Services::remoteConfig();
    if (!service) {
        engine::Log::Warning("[remote config] no remote configuration service in this run; the defaults stay");
        return;
    }
    // The callbacks can outlive this component, so they hold a Ref and test it rather than use
    // `this`.
    engine::Ref<RemoteConfigValue> self(this);
    service->SetDefaultsAsync(defaults, [self] {
        if (self) self->FetchRemoteConfig([self] {
                if (self) self->Ready();
            });
    });
}

void RemoteConfigValue::FetchRemoteConfig(std::function<void()> onFetchAndActivateSuccessful) {
    engine::Log::Info("[remote config] Fetching data...");
    auto* service = platform::Services::remoteConfig();
    if (!service) return;
    engine::Ref<RemoteConfigValue> self(this);
    // A cache expiration of zero: every run asks for fresh values.
    service->FetchAsync(0, [self, cb = std::move(onFetchAndActivateSuccessful)](const platform::remote_config::FetchTask& task) {
        if (!self) return;
        if (!task.completed) {
            engine::Log::Error("{0} incomplete: Status '{1}'", "FetchAsync", task.status);
            return;
        }
        // A completed task may still have failed; the next step checks lastFetchStatus before it
        // activates.
        self->ActivateRetrievedRemoteConfigValues(cb);
    });
}

void RemoteConfigValue::ActivateRetrievedRemoteConfigValues(std::function<void()> onFetchAndActivateSuccessful) {
    auto* service = platform::Services::remoteConfig();
    if (!service || service->lastFetchStatus() != platform::remote_config::FetchStatus::Success) return;
    engine::Ref<RemoteConfigValue> self(this);
    service->ActivateAsync([self, cb = std::move(onFetchAndActivateSuccessful)](bool) {
        if (!self) return;
        auto* s = platform::Services::remoteConfig();
        engine::Log::Info("[remote config] Remote data loaded and ready (last fetch time {0}).",
                          s ? s->lastFetchTime().ToString() : std::string("?"));
        if (cb) cb();
    });
}

void RemoteConfigValue::Ready() {
    engine::Log::Info("[remote config] Ready");
    ready = true;
}

int RemoteConfigValue::ReadInt(const char* key, int fallback, long long min, long long max) {
    if (!ready) return fallback;
    auto* service = platform::Services::remoteConfig();
    if (!service) return fallback;
    const auto value = service->GetValue(key);
    const auto number = value.AsLong();
    // Compared in the wide type before the cast: a price of 3000000000 exceeds INT_MAX and yields
    // 2500 instead of a wrapped int. Text that is no number gives an empty result and takes the
    // same way out.
    if (number && *number >= min && *number <= max) return static_cast<int>(*number);
    // Said once per key and text: the skill screen reads its price each time it opens.
    static std::set<std::string> warned;
    // insert reports true just for a new pair, so a changed bad value for the same key is logged
    // again.
    if (warned.insert(std::string(key) + "=" + value.text).second)
        engine::Log::Warning("[remote config] {} = '{}' is not a whole number in [{}, {}]; using the default {}", key,
                             value.text, min, max, fallback);
    return fallback;
}

// -1 is "after every ranked battle"; below that means nothing.
int RemoteConfigValue::param_interstitial_ad_timing() {
    return ReadInt(key_interstitial_ad_timing, default_interstitial_ad_timing, -1, INT_MAX);
}
// Any whole number is a place: values other than 1 and 2 mean "at neither place".
int RemoteConfigValue::param_interstitial_ad_place() {
    return ReadInt(key_interstitial_ad_place, default_interstitial_ad_place, INT_MIN, INT_MAX);
}
// A negative price would pay the player for a draw.
int RemoteConfigValue::param_skill_gacha_price() {
    return ReadInt(key_skill_gacha_price, default_skill_gacha_price, 0, INT_MAX);
}

}  // namespace orvane::firebase
