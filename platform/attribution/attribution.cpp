/*
 * Gives each app store type its fixed lower-case name.
 */
#include "platform/attribution/attribution.hpp"

namespace platform::attribution {

const char* ToString(AppStoreType type) {
    switch (type) {
        case AppStoreType::Unspecified: return "unspecified";
        case AppStoreType::GooglePlay: return "googleplay";
        case AppStoreType::Amazon: return "amazon";
        case AppStoreType::Other: return "other";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unspecified";
}

}  // namespace platform::attribution
