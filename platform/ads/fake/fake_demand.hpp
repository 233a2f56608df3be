/*
 * Keeps each bid request in two lists: `pending`, which Succeed, Fail and Dispose shrink, and
 * `sent`, a history that they leave alone. Answers go out oldest first, inside the test's own
 * call.
 */
#pragma once
// A bidder that a test answers by hand: requests wait in `pending` until Succeed or Fail.
#include <vector>

#include "platform/ads/demand.hpp"

namespace platform::ads {

class FakeDemand final : public IAdDemand {
public:
    struct Pending {
        RequestId id;
        BidRequest request;
        OnSuccess onSuccess;
        OnFailure onFailure;
    };

    // Set by the test alone; Initialize only notes the id.
    bool initialized = false;
    bool testMode = false;
    bool logging = false;
    std::string appId;
    std::vector<Pending> pending;
    std::vector<BidRequest> sent;
    int disposed = 0;

    void Initialize(const std::string& id) override { appId = id; }
    bool IsInitialized() const override { return initialized; }
    void SetTestMode(bool on) override { testMode = on; }
    void EnableLogging(bool on) override { logging = on; }
    RequestId Send(const BidRequest& request, OnSuccess onSuccess, OnFailure onFailure) override {
        sent.push_back(request);
        // Ids start at 1 and are not reused.
        pending.push_back(Pending{++_next, request, std::move(onSuccess), std::move(onFailure)});
        return _next;
    }
    void Dispose(RequestId id) override {
        // Counts each call, even for an id that is not waiting; no callback runs for the dropped
        // request.
        ++disposed;
        std::erase_if(pending, [id](const Pending& p) { return p.id == id; });
    }

    // Answers the oldest pending request.
    bool Succeed(const std::string& text) {
        if (pending.empty()) return false;
        // Taken out of the list before the callback runs, because the callback may send or dispose
        // and so change `pending`.
        Pending p = std::move(pending.front());
        pending.erase(pending.begin());
        if (p.onSuccess) p.onSuccess(BidResponse{text});
        return true;
    }
    bool Fail(const std::string& message, int code = 1) {
        if (pending.empty()) return false;
        Pending p = std::move(pending.front());
        pending.erase(pending.begin());
        if (p.onFailure) p.onFailure(BidError{code, message});
        return true;
    }

private:
    RequestId _next = 0;
};

}  // namespace platform::ads
