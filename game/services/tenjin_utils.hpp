#pragma once
// The install-attribution link. Its application key is a setting (the resource "Config/tenjin",
// field "app_key"), not a constant in the code, and it is never written to the log.
#include <string>

#include "engine/core/game_object.hpp"

namespace platform::attribution {
class IAttributionClient;
}

namespace orvane::tenjin {

class TenjinUtils : public engine::Component {
public:
    static constexpr const char* kObjectName = "tenjin_utils";
    static constexpr const char* kSettingsResource = "Config/tenjin";

    static inline TenjinUtils* instance = nullptr;

    static void Init();
    void TenjinConnect();
    void Connect(platform::attribution::IAttributionClient* service);
    bool CheckOptInValue() const { return false; }

    // The key from the settings; empty (with a warning) when it is missing or not 32 upper-case
    // letters and digits. Read once and kept.
    static const std::string& ApplicationKey();
    static void Reset();  // tests: forget the instance and the key read

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    static inline bool _keyRead = false;
    static inline std::string _key;
};

}  // namespace orvane::tenjin
