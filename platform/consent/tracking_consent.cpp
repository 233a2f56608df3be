/*
 * Names the authorization states and gives the desktop's fixed answer, which goes through the
 * main-thread queue so that callers get it the way ITrackingConsent promises.
 */
#include "platform/consent/tracking_consent.hpp"

#include "engine/core/main_thread.hpp"

namespace platform::consent {

const char* ToString(TrackingAuthorization a) {
    switch (a) {
        case TrackingAuthorization::NotDetermined: return "not determined";
        case TrackingAuthorization::Restricted: return "restricted";
        case TrackingAuthorization::Denied: return "denied";
        case TrackingAuthorization::Authorized: return "authorized";
    }
    // Reached only by a value outside the enum, such as a cast 7.
    return "not determined";
}

void DesktopTrackingConsent::Request(std::function<void(TrackingAuthorization)> onAnswer) {
    engine::MainThread::Post([onAnswer = std::move(onAnswer)] {
        if (onAnswer) onAnswer(TrackingAuthorization::NotDetermined);
    });
}

}  // namespace platform::consent
