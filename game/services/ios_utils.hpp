#pragma once
// Tracking consent. Where the platform has no consent prompt (every platform this build runs on)
// no consent is required, the status reads as authorised and a request does nothing.
namespace orvane::ios {

class IOS_Utils {
public:
    enum class ATTStatus { NOT_DETERMINED = 0, RESTRICTED = 1, DENIED = 2, AUTHORIZED = 3 };

    static inline ATTStatus _status = ATTStatus::AUTHORIZED;

    static bool IsConsentReq();
    static ATTStatus GetATTStatus();
    static void ATTRequest();
};

}  // namespace orvane::ios
