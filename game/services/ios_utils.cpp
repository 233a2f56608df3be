/*
 * Turns the platform's tracking consent into ATTStatus. Prompting is the single test for whether a
 * prompt exists, and each method goes through it.
 */
#include "game/services/ios_utils.hpp"

#include "platform/services.hpp"

namespace orvane::ios {
namespace {
platform::consent::ITrackingConsent* Prompting() {
    auto* c = platform::Services::consent();
    return c && c->hasPrompt() ? c : nullptr;
}
}  // namespace

bool IOS_Utils::IsConsentReq() { return Prompting() != nullptr; }

IOS_Utils::ATTStatus IOS_Utils::GetATTStatus() {
    // Converted by number, so the platform's values must match ATTStatus: 2 reads as DENIED.
    if (auto* c = Prompting()) _status = static_cast<ATTStatus>(static_cast<int>(c->status()));
    else _status = ATTStatus::AUTHORIZED;
    return _status;
}

void IOS_Utils::ATTRequest() {
    auto* c = Prompting();
    if (!c) return;
    c->Request([](platform::consent::TrackingAuthorization a) { _status = static_cast<ATTStatus>(static_cast<int>(a)); });
}

}  // namespace orvane::ios
