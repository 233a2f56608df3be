#pragma once
// The identifiers of one ad service, as the resource files "Adz/adz_max_id" and "Adz/adz_amz_id"
// write them. This build reads the Android fields.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace orvane::adz {

struct AdzID {
    std::string app_key;
    std::string ios_app_key;
    std::string ios_banner;
    std::string ios_interstitial;
    std::string ios_reward;
    std::string android_app_key;
    std::string android_banner;
    std::string android_interstitial;
    std::string android_reward;

    // A key of one or two characters is a placeholder, not a key.
    const std::string& appID() const { return android_app_key.size() > 2 ? android_app_key : app_key; }
    const std::string& banner() const { return android_banner; }
    const std::string& interstitial() const { return android_interstitial; }
    const std::string& rewarded() const { return android_reward; }

    // The ids the game falls back to when a resource is missing or damaged: distinct per format,
    // so the three units never share one id.
    static AdzID Defaults();
    // Fields that are missing or not text keep their default, each with a warning naming `source`.
    static AdzID FromJson(const nlohmann::json& json, std::string_view source);
    // Reads a resource; a missing or malformed one gives Defaults() and a warning line.
    static AdzID Load(std::string_view resourcePath);
};

}  // namespace orvane::adz
