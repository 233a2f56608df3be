/*
 * Builds an AdzID from a JSON resource by laying the file's text fields over built-in values. Load
 * turns to Defaults when the resource yields no JSON, and FromJson does so when the JSON is not an
 * object. Failures therefore show up as warnings in the log, not as an error result.
 */
#include "game/services/adz_id.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"

namespace orvane::adz {

AdzID AdzID::Defaults() {
    AdzID id;
    // Only the unit ids get built-in values; the app keys stay empty.
    id.ios_banner = id.android_banner = "banner";
    id.ios_interstitial = id.android_interstitial = "interstitial";
    id.ios_reward = id.android_reward = "rewarded";
    return id;
}

AdzID AdzID::FromJson(const nlohmann::json& json, std::string_view source) {
    AdzID id = Defaults();
    if (!json.is_object()) {
        engine::Log::Warning("[adz] {} is not a JSON object; using the built-in ad ids", source);
        return id;
    }
    auto field = [&](const char* name, std::string& out) {
        auto it = json.find(name);
        // The type test guards get<std::string>(), which throws on a number or null. An empty text
        // passes and replaces the default.
        if (it != json.end() && it->is_string()) {
            out = it->get<std::string>();
        } else {
            engine::Log::Warning("[adz] {} has no text field \"{}\"; using the built-in value", source, name);
        }
    };
    field("app_key", id.app_key);
    field("ios_app_key", id.ios_app_key);
    field("ios_banner", id.ios_banner);
    field("ios_interstitial", id.ios_interstitial);
    field("ios_reward", id.ios_reward);
    field("android_app_key", id.android_app_key);
    field("android_banner", id.android_banner);
    field("android_interstitial", id.android_interstitial);
    field("android_reward", id.android_reward);
    return id;
}

AdzID AdzID::Load(std::string_view resourcePath) {
    auto json = engine::Resources::LoadJson(resourcePath);
    if (!json) {
        engine::Log::Warning("[adz] ad ids \"{}\" cannot be read; using the built-in ad ids", resourcePath);
        return Defaults();
    }
    return FromJson(*json, resourcePath);
}

}  // namespace orvane::adz
