/*
 * Records calls as text instead of carrying them out, so a test can compare names, arguments and
 * order. The factory and its clients append to one shared list, where calls made through different
 * keys interleave in the order they happened.
 */
#pragma once
// Attribution that records the calls its clients receive, in order, as text.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/attribution/attribution.hpp"

namespace platform::attribution {

class FakeAttribution final : public IAttribution {
public:
    std::vector<std::string> calls;  // "GetInstance KEY", "SetAppStoreType googleplay", "Connect", ...

    IAttributionClient* GetInstance(const std::string& appKey) override {
        calls.push_back("GetInstance " + appKey);
        // The request is already recorded here, so an empty key still leaves "GetInstance " in the
        // list.
        if (appKey.empty()) return nullptr;
        // A new key gets an empty slot, filled just below; a known key finds its existing client,
        // which this object owns.
        auto& c = _clients[appKey];
        if (!c) c = std::make_unique<Client>(calls);
        return c.get();
    }

private:
    class Client final : public IAttributionClient {
    public:
        explicit Client(std::vector<std::string>& calls) : _calls(calls) {}
        void SetAppStoreType(AppStoreType type) override { _calls.push_back(std::string("SetAppStoreType ") + ToString(type)); }
        void OptOutParams(const std::vector<std::string>& params) override {
            std::string s = "OptOutParams";
            for (auto& p : params) s += " " + p;
            _calls.push_back(s);
        }
        void Connect() override { _calls.push_back("Connect"); }
        void SubscribeMediationImpressions(ads::IMediation&) override { _calls.push_back("SubscribeMediationImpressions"); }
        void UpdatePostbackConversionValue(int value) override {
            _calls.push_back("UpdatePostbackConversionValue " + std::to_string(value));
        }

    private:
        // Refers to the owner's list, so the owner must stay in place while its clients are in
        // use.
        std::vector<std::string>& _calls;
    };
    std::map<std::string, std::unique_ptr<Client>> _clients;
};

}  // namespace platform::attribution
