#pragma once
// Attribution on the desktop: each call is a line in the services' JSON-lines record, beside the
// analytics events. The application key is never written anywhere: it is a credential.
#include <map>
#include <memory>
#include <set>

#include "platform/attribution/attribution.hpp"
#include "platform/common/jsonl_log.hpp"

namespace platform::attribution {

class LocalAttribution final : public IAttribution {
public:
    explicit LocalAttribution(std::shared_ptr<JsonlLog> log) : _log(std::move(log)) {}
    IAttributionClient* GetInstance(const std::string& appKey) override;

    class Client;

private:
    std::shared_ptr<JsonlLog> _log;
    std::map<std::string, std::unique_ptr<Client>> _clients;
};

class LocalAttribution::Client final : public IAttributionClient {
public:
    explicit Client(std::shared_ptr<JsonlLog> log) : _log(std::move(log)) {}
    ~Client() override;
    void SetAppStoreType(AppStoreType type) override { _store = type; }
    void OptOutParams(const std::vector<std::string>& params) override { _optOut = params; }
    void Connect() override;
    void SubscribeMediationImpressions(ads::IMediation& mediation) override;
    void UpdatePostbackConversionValue(int value) override;

    int connects() const { return _connects; }

private:
    void Record(const char* call, nlohmann::json fields);

    std::shared_ptr<JsonlLog> _log;
    AppStoreType _store = AppStoreType::Unspecified;
    std::vector<std::string> _optOut;
    int _connects = 0;
    struct Subscription {
        ads::IMediation* mediation;
        std::vector<std::uint64_t> tokens;
    };
    std::vector<Subscription> _subscriptions;
};

}  // namespace platform::attribution
