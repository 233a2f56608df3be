#pragma once
// Three tuning values the game can change without a release. The built-in defaults are registered
// with the remote configuration service; published values are fetched and activated once per run.
// Until activation has succeeded, and for a published value that is not a usable whole number,
// every read gives the default.
#include <map>
#include <string>

#include "engine/core/game_object.hpp"
#include "platform/remote_config/remote_config.hpp"

namespace orvane::firebase {

class RemoteConfigValue : public engine::Component {
public:
    static constexpr const char* kObjectName = "firebase_remote_config";

    static inline RemoteConfigValue* instance = nullptr;
    static inline bool ready = false;

    static constexpr const char* key_interstitial_ad_timing = "interstitial_ad_timing";
    static constexpr const char* key_interstitial_ad_place = "interstitial_ad_place";
    static constexpr const char* key_skill_gacha_price = "skill_gacha_price";
    static constexpr int default_interstitial_ad_timing = 4;
    static constexpr int default_interstitial_ad_place = 1;
    static constexpr int default_skill_gacha_price = 2500;

    std::map<std::string, platform::remote_config::DefaultValue> defaults;

    static int param_interstitial_ad_timing();
    static int param_interstitial_ad_place();
    static int param_skill_gacha_price();

    void FetchRemoteConfig(std::function<void()> onFetchAndActivateSuccessful);
    void ActivateRetrievedRemoteConfigValues(std::function<void()> onFetchAndActivateSuccessful);
    void Ready();

    static void Reset();  // tests

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Init();
    void SetDefaults();
    // The value for `key` once active; its default when not, or when the value is unusable.
    static int ReadInt(const char* key, int fallback, long long min, long long max);
};

}  // namespace orvane::firebase
