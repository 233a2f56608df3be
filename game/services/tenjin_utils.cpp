/*
 * Connects the game to the attribution service at Init and again on each return from pause. Init
 * makes one persistent object, whose Awake sets `instance`; both routes end in TenjinConnect,
 * which needs a service, a key and a client and does nothing when one is lacking. The key is read
 * from the settings at the first request and kept in static state.
 */
#include "game/services/tenjin_utils.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"
#include "platform/services.hpp"

namespace orvane::tenjin {

void TenjinUtils::Reset() {
    instance = nullptr;
    _keyRead = false;
    _key.clear();
}

const std::string& TenjinUtils::ApplicationKey() {
    if (_keyRead) return _key;
    // Set before the read, so a missing or malformed key is tried and warned about once; later
    // calls return the empty text.
    _keyRead = true;
    auto json = engine::Resources::LoadJson(kSettingsResource);
    if (!json || !json->is_object() || !json->contains("app_key") || !(*json)["app_key"].is_string()) {
        engine::Log::Warning("[tenjin] no \"app_key\" text in {}; attribution stays off", kSettingsResource);
        return _key;
    }
    std::string key = (*json)["app_key"].get<std::string>();
    const bool wellFormed = key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
                                return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
                            });
    if (!wellFormed) {
        // The value itself stays out of the log: it is a credential.
        engine::Log::Warning("[tenjin] the \"app_key\" in {} is not 32 upper-case letters and digits; attribution stays off",
                             kSettingsResource);
        return _key;
    }
    _key = std::move(key);
    return _key;
}

void TenjinUtils::Init() {
    if (!instance) {
        auto& go = engine::GameObject::Create(kObjectName);
        engine::DontDestroyOnLoad(go);
        go.AddComponent<TenjinUtils>();
    }
    // Awake fills `instance`, not the code above, hence the second test.
    if (instance) instance->TenjinConnect();
}

void TenjinUtils::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void TenjinUtils::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TenjinUtils::OnApplicationPause(bool paused) {
    if (!paused) TenjinConnect();
}

void TenjinUtils::TenjinConnect() {
    auto* service = platform::Services::attribution();
    const std::string& key = ApplicationKey();
    if (!service || key.empty()) return;
    auto* client = service->GetInstance(key);
    if (!client) return;
    // Store type and opt-outs go in before Connect, so the connection starts with them in place.
    client->SetAppStoreType(platform::attribution::AppStoreType::GooglePlay);
    client->OptOutParams({"locale", "timezone", "build_id"});
    Connect(client);
}

void TenjinUtils::Connect(platform::attribution::IAttributionClient* service) {
    // Public, so it checks the client itself as well.
    if (!service) return;
    service->Connect();
    if (auto* mediation = platform::Services::mediation()) service->SubscribeMediationImpressions(*mediation);
    service->UpdatePostbackConversionValue(0);
}

}  // namespace orvane::tenjin
