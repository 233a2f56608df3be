/*
 * Answers bid requests from a timer queue, so callbacks run in Tick and not inside Send.
 * `_inFlight` maps each unanswered request to its timer, which is how Dispose can cancel it.
 */
#include "platform/ads/local/local_ad_demand.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace platform::ads {

// Its own sequence, apart from the network's, so bidding does not shift which loads fill.
LocalAdDemand::LocalAdDemand(LocalAdOptions options) : _options(options), _rng(options.seed * 7919 + 17) {}

void LocalAdDemand::Initialize(const std::string& appId) {
    if (_initStarted) return;
    _initStarted = true;
    if (appId.empty()) engine::Log::Warning("[ads local] bidder started without an application id");
    _timers.At(engine::Time::realtimeSinceStartup() + _options.initDelay, [this] { _initialized = true; });
}

IAdDemand::RequestId LocalAdDemand::Send(const BidRequest& request, OnSuccess onSuccess, OnFailure onFailure) {
    const RequestId id = ++_nextId;
    const double now = engine::Time::realtimeSinceStartup();
    // Before start-up is done there is no latency to play out: the request falls due at once and
    // the next Tick answers it.
    const double when = _initialized ? now + _options.latency : now;
    _inFlight[id] = _timers.At(when, [this, id, request, onSuccess = std::move(onSuccess),
                                      onFailure = std::move(onFailure)] {
        // Removed before any callback, so disposing of this id from inside one finds nothing to
        // cancel.
        _inFlight.erase(id);
        if (!_initialized) {
            if (onFailure) onFailure(BidError{1, "bidder not initialised"});
            return;
        }
        // The number is drawn first even at a fill of 1, so full fill uses up the random sequence
        // just as a partial one does.
        if (_rng.Value() < _options.fill || _options.fill >= 1.0) {
            // With a revenue of 0.02 and a draw of 0.25 the price is 0.02 * 0.75 = 0.015.
            const double price = _options.revenue * (0.5 + _rng.Value());
            std::string text = fmt::format(R"({{"bid_id":"house-{}","slot":"{}","size":"{}x{}","price":{:.6f}}})", id,
                                           request.slotId, request.width, request.height, price);
            if (_logging) engine::Log::Info("[ads local] bid {} answered", id);
            if (onSuccess) onSuccess(BidResponse{std::move(text)});
        } else {
            if (_logging) engine::Log::Info("[ads local] bid {} not filled", id);
            if (onFailure) onFailure(BidError{204, "no bid"});
        }
    });
    return id;
}

// Neither callback runs for a cancelled request; an unknown or already answered id is ignored.
void LocalAdDemand::Dispose(RequestId id) {
    auto it = _inFlight.find(id);
    if (it == _inFlight.end()) return;
    _timers.Cancel(it->second);
    _inFlight.erase(it);
}

void LocalAdDemand::Tick() { _timers.RunDue(engine::Time::realtimeSinceStartup()); }

}  // namespace platform::ads
