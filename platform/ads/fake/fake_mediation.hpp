#pragma once
// A mediation service that a test drives: it records every call, answers is-initialised and
// is-ready from fields the test sets, and raises nothing by itself. The test raises the events it
// wants, in the order it wants, through the public events (or the helpers below).
#include <map>
#include <string>
#include <vector>

#include "platform/ads/mediation.hpp"

namespace platform::ads {

class FakeMediation final : public IMediation {
public:
    bool initialized = false;
    bool interstitialReady = false;
    bool rewardedReady = false;
    std::vector<std::string> calls;  // "LoadInterstitial unit", "ShowRewardedAd unit", ...
    std::map<std::string, std::string> extras;  // "unit/key" -> value

    void Initialize() override { calls.push_back("Initialize"); }
    bool IsInitialized() const override { return initialized; }

    void LoadInterstitial(const std::string& unit) override { calls.push_back("LoadInterstitial " + unit); }
    bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
    void ShowInterstitial(const std::string& unit, std::string_view, std::string_view) override {
        calls.push_back("ShowInterstitial " + unit);
    }
    void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                            const std::string& value) override {
        extras[unit + "/" + key] = value;
    }

    void LoadRewardedAd(const std::string& unit) override { calls.push_back("LoadRewardedAd " + unit); }
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void ShowRewardedAd(const std::string& unit, std::string_view, std::string_view) override {
        calls.push_back("ShowRewardedAd " + unit);
    }
    void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                          const std::string& value) override {
        extras[unit + "/" + key] = value;
    }

    void CreateBanner(const std::string& unit, BannerPosition) override { calls.push_back("CreateBanner " + unit); }
    void ShowBanner(const std::string& unit) override { calls.push_back("ShowBanner " + unit); }
    void HideBanner(const std::string& unit) override { calls.push_back("HideBanner " + unit); }
    void SetBannerBackgroundColor(const std::string& unit, Color c) override {
        bannerColor = c;
        calls.push_back("SetBannerBackgroundColor " + unit);
    }
    void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override {
        extras[unit + "/" + key] = value;
    }
    void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                      const std::string& value) override {
        extras[unit + "/" + key] = value;
    }

    Color bannerColor{1, 1, 1, 1};

    // How many recorded calls start with `prefix`.
    int CountCalls(const std::string& prefix) const {
        int n = 0;
        for (auto& c : calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    static AdInfo Info(const std::string& unit, const std::string& format, double revenue = 0.01) {
        return AdInfo{"FakeNetwork", unit, format, revenue};
    }
};

}  // namespace platform::ads
