#pragma once
// The house network's bidder: it starts after the same delay as the network, answers bids after the
// network's latency and fills them with its fill rate. Answers run on the main thread, in Tick.
#include <map>

#include "engine/app/system.hpp"
#include "engine/core/random.hpp"
#include "platform/ads/demand.hpp"
#include "platform/ads/local/local_ad_options.hpp"
#include "platform/common/timer_queue.hpp"

namespace platform::ads {

class LocalAdDemand final : public IAdDemand, public engine::System {
public:
    explicit LocalAdDemand(LocalAdOptions options);

    void Initialize(const std::string& appId) override;
    bool IsInitialized() const override { return _initialized; }
    void SetTestMode(bool on) override { _testMode = on; }
    void EnableLogging(bool on) override { _logging = on; }
    RequestId Send(const BidRequest& request, OnSuccess onSuccess, OnFailure onFailure) override;
    void Dispose(RequestId id) override;

    void OnFrameBegin() override { Tick(); }
    void Tick();
    bool testMode() const { return _testMode; }

private:
    LocalAdOptions _options;
    engine::Rng _rng;
    TimerQueue _timers;
    std::map<RequestId, TimerQueue::Id> _inFlight;
    RequestId _nextId = 0;
    bool _initStarted = false;
    bool _initialized = false;
    bool _testMode = false;
    bool _logging = false;
};

}  // namespace platform::ads
