#pragma once
// The second ad-demand service: it answers bid requests whose result the game attaches to the
// mediation service's units before they load. Answers arrive on the main thread.
#include <functional>
#include <string>

namespace platform::ads {

enum class BidKind { Banner, Video };

struct BidRequest {
    BidKind kind = BidKind::Banner;
    int width = 0;
    int height = 0;
    std::string slotId;
    std::string mediationNetwork;  // the mediation service the bid is meant for
};

struct BidResponse {
    std::string text;  // opaque; handed to the mediation unit as is
};

struct BidError {
    int code = 0;
    std::string message;
};

class IAdDemand {
public:
    using RequestId = int;
    using OnSuccess = std::function<void(const BidResponse&)>;
    using OnFailure = std::function<void(const BidError&)>;

    virtual ~IAdDemand() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetTestMode(bool on) = 0;
    virtual void EnableLogging(bool on) = 0;
    // Exactly one of the callbacks runs, once, unless the request is disposed of first.
    virtual RequestId Send(const BidRequest& request, OnSuccess onSuccess, OnFailure onFailure) = 0;
    virtual void Dispose(RequestId id) = 0;
};

}  // namespace platform::ads
