#pragma once
// How the house-ad network behaves, set from the command line as "key=value,key=value":
//   init=S        seconds until the network reports itself initialised      (0.5)
//   fill=P        chance that a load finds an ad, 0..1                       (0.9)
//   latency=S     seconds a load or a bid takes                              (0.3)
//   fail=P        chance that a loaded full-screen ad fails to display, 0..1 (0)
//   revenue=USD   revenue paid per impression                                (0.002)
//   countdown=S   seconds a full-screen ad runs before it can be closed      (5)
//   close_early=B 1: the headless viewer closes full-screen ads halfway      (0)
//   refresh=S     seconds between banner refreshes, 0 = never                (30)
//   seed=N        the network's own random sequence                          (1)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ads {

struct LocalAdOptions {
    double initDelay = 0.5;
    double fill = 0.9;
    double latency = 0.3;
    double displayFail = 0.0;
    double revenue = 0.002;
    double countdown = 5.0;
    bool closeEarly = false;
    double bannerRefresh = 30.0;
    std::uint64_t seed = 1;
};

struct LocalAdOptionsParse {
    LocalAdOptions options;
    // Values that cannot be used: the caller decides whether to stop or go on with the rest.
    std::vector<std::string> errors;
    // Values that were changed to fit (a chance above 1 clamps to 1): said, never silent.
    std::vector<std::string> warnings;
    bool ok() const { return errors.empty(); }
};

// Keys not in the text keep their value from `base`; a key with an unusable value keeps it too.
LocalAdOptionsParse ParseLocalAdOptions(std::string_view text, const LocalAdOptions& base = {});

}  // namespace platform::ads
