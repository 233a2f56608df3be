/*
 * Answers from local state alone whether a network looks reachable. The forced-offline flag
 * decides first; in a browser build the page's navigator object then settles it, and elsewhere the
 * interface list is walked until one entry qualifies. That walk tells only up from down, so it
 * never reports a carrier network.
 */
#include "platform/reachability/reachability.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace platform::reachability {

const char* ToString(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

NetworkReachability SystemReachability::reachability() const {
    if (_forcedOffline) return NetworkReachability::NotReachable;
#ifdef __EMSCRIPTEN__
    // A page sees no interfaces, only what the browser says: online or not, and on some
    // browsers whether the link is a phone's carrier.
    const int link = EM_ASM_INT({
        if (!navigator.onLine) return 0;
        var c = navigator.connection;
        return c && c.type === "cellular" ? 2 : 1;
    });
    if (link == 0) return NetworkReachability::NotReachable;
    return link == 2 ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::ReachableViaLocalAreaNetwork;
#endif
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // getifaddrs may list an interface with no address, so the pointer is tested before the
        // family is read.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        // Loopback is normally up and running too, so without the last test a machine with no
        // network would count as reachable.
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace platform::reachability
