#pragma once
// Whether the machine can reach a network. No traffic is sent: the answer comes from the state of
// the network interfaces.
#include <atomic>

namespace platform::reachability {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
const char* ToString(NetworkReachability r);

class IReachability {
public:
    virtual ~IReachability() = default;
    virtual NetworkReachability reachability() const = 0;  // safe from any thread
};

// Linux: reachable when an interface other than loopback is up and running with an address.
// SetForcedOffline (--offline) makes it answer NotReachable whatever the interfaces say.
class SystemReachability final : public IReachability {
public:
    NetworkReachability reachability() const override;
    void SetForcedOffline(bool offline) { _forcedOffline = offline; }
    bool forcedOffline() const { return _forcedOffline; }

private:
    std::atomic<bool> _forcedOffline{false};
};

class FakeReachability final : public IReachability {
public:
    std::atomic<NetworkReachability> value{NetworkReachability::ReachableViaLocalAreaNetwork};
    NetworkReachability reachability() const override { return value; }
    void SetOnline(bool online) {
        value = online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    }
};

}  // namespace platform::reachability
