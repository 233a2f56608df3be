/*
 * Turns ad formats and error codes into fixed strings with static lifetime, so callers may keep
 * the pointers.
 */
#include "platform/ads/ad_types.hpp"

namespace platform::ads {

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "BANNER";
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
    }
    // Reached only by a value cast from outside the enum; with no default case, compilers can warn
    // when a new format lacks a label.
    return "UNKNOWN";
}

const char* ToString(ErrorCode code) {
    switch (code) {
        case ErrorCode::Unspecified: return "UNSPECIFIED";
        case ErrorCode::NoFill: return "NO_FILL";
        case ErrorCode::NetworkError: return "NETWORK_ERROR";
        case ErrorCode::NotInitialized: return "NOT_INITIALIZED";
        case ErrorCode::AdNotReady: return "AD_NOT_READY";
        case ErrorCode::AlreadyShowing: return "ALREADY_SHOWING";
        case ErrorCode::DisplayFailed: return "DISPLAY_FAILED";
        case ErrorCode::Timeout: return "TIMEOUT";
    }
    return "UNSPECIFIED";
}

}  // namespace platform::ads
