/*
 * Answers whether a network can be reached by listing the system's interfaces and classifying the
 * list, unless an override is set, in which case the interfaces are not looked at. In the browser
 * the list is one made-up interface, present only while the page counts as online, so both
 * platforms share the same classification.
 */
#include "engine/platform/Reachability.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <atomic>
#include <map>

namespace eng {

namespace {
// -1 means no override; otherwise the number of a NetworkReachability value, which start at 0.
std::atomic<int> g_override{-1};
}

#ifdef __EMSCRIPTEN__
// The page sees no interfaces; the browser says whether it is online.
EM_JS(int, od_browser_online, (), { return (typeof navigator == "undefined" || navigator.onLine !== false) ? 1 : 0; });
#endif

NetworkReachability Reachability::Classify(const std::vector<NetworkInterfaceInfo>& interfaces) {
    for (const auto& i : interfaces)
        if (i.up && !i.loopback && i.hasAddress) return NetworkReachability::ReachableViaLocalAreaNetwork;
    return NetworkReachability::NotReachable;
}

std::vector<NetworkInterfaceInfo> Reachability::SystemInterfaces() {
#ifdef __EMSCRIPTEN__
    if (!od_browser_online()) return {};
    return {NetworkInterfaceInfo{"browser", true, false, true}};
#else
    // getifaddrs lists one entry per address (and one per link): merge them by name.
    std::map<std::string, NetworkInterfaceInfo> byName;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        auto& info = byName[a->ifa_name];
        info.name = a->ifa_name;
        // Flags are or-ed in, so the order of the entries does not matter: a link entry and an
        // IPv4 entry of one name end as one record with an address.
        info.up = info.up || ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING));
        info.loopback = info.loopback || (a->ifa_flags & IFF_LOOPBACK);
        // ifa_addr may be null, so it is tested before the family is read.
        if (a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6))
            info.hasAddress = true;
    }
    freeifaddrs(list);
    std::vector<NetworkInterfaceInfo> out;
    for (auto& [name, info] : byName) out.push_back(info);
    return out;
#endif
}

NetworkReachability Reachability::internetReachability() {
    const int o = g_override.load();
    if (o >= 0) return static_cast<NetworkReachability>(o);
    return Classify(SystemInterfaces());
}

void Reachability::SetOverride(std::optional<NetworkReachability> value) {
    g_override = value ? static_cast<int>(*value) : -1;
}

}  // namespace eng
