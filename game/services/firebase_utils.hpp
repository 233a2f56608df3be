#pragma once
// Starts the analytics service and sends the game's own events. Until the dependency check has
// answered "available" and start-up has finished, events sent here are dropped.
#include <string_view>

#include "platform/analytics/analytics.hpp"

namespace orvane::firebase {

class FirebaseUtils {
public:
    static inline platform::analytics::IAnalytics* _app = nullptr;
    static inline bool _ready = false;

    static bool isFirebaseReady() { return _ready && _app != nullptr; }
    static void Init();
    static void LogEvent(std::string_view e);
    static void LogEvent(std::string_view e, std::string_view param, double val);

    static void Reset();  // tests

private:
    static inline bool _initPending = false;
};

}  // namespace orvane::firebase
