#pragma once
// The vocabulary shared by the ad mediation service, its backends and its callers.
#include <string>
#include <string_view>

namespace platform::ads {

enum class AdFormat { Banner, Interstitial, Rewarded };

// Format labels as mediation dashboards write them; they reach analytics unchanged.
const char* ToString(AdFormat format);

// What the mediation service says about one ad: which network served it, for which unit, and what
// the impression earned (US dollars).
struct AdInfo {
    std::string networkName;
    std::string adUnitIdentifier;
    std::string adFormat;
    double revenue = 0;
};

enum class ErrorCode {
    Unspecified,
    NoFill,
    NetworkError,
    NotInitialized,
    AdNotReady,
    AlreadyShowing,
    DisplayFailed,
    Timeout,
};

// Upper-case names ("NO_FILL", ...) so a log line names the reason the same way each time.
const char* ToString(ErrorCode code);

struct AdError {
    ErrorCode code = ErrorCode::Unspecified;
    std::string message;
};

struct Reward {
    std::string label = "reward";
    int amount = 1;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};

enum class BannerPosition { TopCenter, BottomCenter };

}  // namespace platform::ads
