/*
 * Turns attribution calls into records in the shared JSON-lines log. Each application key gets a
 * client of its own; the store type and opt-out list set on it reach the log when Connect writes
 * them. Subscribing hooks one handler to the three revenue events of a mediation, so later
 * impressions pass through Record too, until the client's destructor takes the handlers off.
 */
#include "platform/attribution/local/local_attribution.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/time.hpp"
#include "platform/ads/mediation.hpp"

namespace platform::attribution {

// The map owns the client, so the pointer is good while this object lives, and the same key gives
// the same client with its settings and subscriptions. An empty key gives null and leaves no
// entry.
IAttributionClient* LocalAttribution::GetInstance(const std::string& appKey) {
    if (appKey.empty()) return nullptr;
    auto& c = _clients[appKey];
    if (!c) c = std::make_unique<Client>(_log);
    return c.get();
}

LocalAttribution::Client::~Client() {
    // The mediation service may outlive us; leave no handler behind that points here.
    for (auto& s : _subscriptions) {
        // Tokens match events by position: 0 banner, 1 interstitial, 2 rewarded, as added. The
        // mediation is a plain pointer, so it must still exist when the client goes.
        auto& m = *s.mediation;
        m.banner.revenuePaid.Remove(s.tokens[0]);
        m.interstitial.revenuePaid.Remove(s.tokens[1]);
        m.rewarded.revenuePaid.Remove(s.tokens[2]);
    }
}

// The shared keys are set last, so a caller's field called time, realtime, source or call would be
// overwritten.
void LocalAttribution::Client::Record(const char* call, nlohmann::json fields) {
    fields["time"] = engine::Clock::Now().ToString();
    fields["realtime"] = engine::Time::realtimeSinceStartup();
    fields["source"] = "attribution";
    fields["call"] = call;
    _log->Append(std::move(fields));
}

void LocalAttribution::Client::Connect() {
    ++_connects;
    Record("connect", {{"app_store", ToString(_store)}, {"opt_out", _optOut}});
}

void LocalAttribution::Client::SubscribeMediationImpressions(ads::IMediation& mediation) {
    // A second handler on the same mediation would record each impression twice, so a repeated
    // call returns without a record.
    for (auto& s : _subscriptions)
        if (s.mediation == &mediation) return;
    Subscription sub{&mediation, {}};
    auto handler = [this](const std::string& unit, const ads::AdInfo& info) {
        Record("impression", {{"network", info.networkName},
                              {"ad_unit", unit},
                              {"ad_format", info.adFormat},
                              {"revenue", info.revenue},
                              {"currency", "USD"}});
    };
    // Tokens are per event; keep them in format order to remove them again.
    sub.tokens.push_back(mediation.banner.revenuePaid.Add(handler));
    sub.tokens.push_back(mediation.interstitial.revenuePaid.Add(handler));
    sub.tokens.push_back(mediation.rewarded.revenuePaid.Add(handler));
    _subscriptions.push_back(std::move(sub));
    Record("subscribe_impressions", nlohmann::json::object());
}

void LocalAttribution::Client::UpdatePostbackConversionValue(int value) {
    Record("conversion_value", {{"value", value}});
}

}  // namespace platform::attribution
