#pragma once
// The tracking-consent query of platforms that have one. A desktop has none: it never prompts and
// its answer is always "not determined".
#include <functional>

namespace platform::consent {

enum class TrackingAuthorization { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
const char* ToString(TrackingAuthorization a);  // "not determined", "restricted", "denied", "authorized"

class ITrackingConsent {
public:
    virtual ~ITrackingConsent() = default;
    virtual bool hasPrompt() const = 0;
    virtual TrackingAuthorization status() const = 0;
    // Answers on the main thread.
    virtual void Request(std::function<void(TrackingAuthorization)> onAnswer) = 0;
};

class DesktopTrackingConsent final : public ITrackingConsent {
public:
    bool hasPrompt() const override { return false; }
    TrackingAuthorization status() const override { return TrackingAuthorization::NotDetermined; }
    void Request(std::function<void(TrackingAuthorization)> onAnswer) override;
};

}  // namespace platform::consent
