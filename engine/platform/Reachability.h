#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// What the system reports about one network interface.
struct NetworkInterfaceInfo {
    std::string name;
    bool up = false;
    bool loopback = false;
    bool hasAddress = false;  // an IPv4 or IPv6 address
};

// Network reachability from the system's interfaces: reachable through the local network
// when a non-loopback interface is up and has an address. Desktops have no carrier network.
class Reachability {
public:
    static NetworkReachability internetReachability();
    static bool IsReachable() { return internetReachability() != NetworkReachability::NotReachable; }

    static NetworkReachability Classify(const std::vector<NetworkInterfaceInfo>& interfaces);
    static std::vector<NetworkInterfaceInfo> SystemInterfaces();

    // Tests: a fixed answer instead of the system's; nullopt restores it.
    static void SetOverride(std::optional<NetworkReachability> value);
};

}  // namespace eng
