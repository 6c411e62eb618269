/*
 * Checks how a list of network interfaces is turned into a reachability value, first with made-up
 * lists and then with those of the machine. Classify() gets its list as an argument, so the table
 * needs no real network, while the second test goes through the static override and the system
 * list.
 */
#include "engine/platform/Reachability.h"

#include <gtest/gtest.h>

namespace {

using eng::NetworkInterfaceInfo;
using eng::NetworkReachability;
using eng::Reachability;

TEST(ReachabilityTest, OnlyAnUpNonLoopbackInterfaceWithAnAddressCounts) {
    struct Case {
        const char* what;
        std::vector<NetworkInterfaceInfo> interfaces;
        NetworkReachability expected;
    };
    // The flags are, in order: up, loopback, has an address.
    const NetworkInterfaceInfo lo{"lo", true, true, true};
    // Each failing list lacks one condition: eth0 has an address but is down, wlan0 is up but has
    // no address. In the last case one good interface is enough beside a bad one.
    const Case cases[] = {
        {"no interfaces (airplane mode)", {}, NetworkReachability::NotReachable},
        {"loopback only", {lo}, NetworkReachability::NotReachable},
        {"cable down", {lo, {"eth0", false, false, true}}, NetworkReachability::NotReachable},
        {"wifi up without an address", {lo, {"wlan0", true, false, false}}, NetworkReachability::NotReachable},
        {"wifi up with an address", {lo, {"wlan0", true, false, true}}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {"one of several", {{"eth0", false, false, true}, {"wlan0", true, false, true}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const auto& c : cases) EXPECT_EQ(Reachability::Classify(c.interfaces), c.expected) << c.what;
}

TEST(ReachabilityTest, TheSystemListHasTheLoopbackAndTheOverrideWins) {
    bool sawLoopback = false;
    // Needs a machine with a loopback interface, which also shows that the system list is not
    // empty.
    for (const auto& i : Reachability::SystemInterfaces()) sawLoopback = sawLoopback || i.loopback;
    EXPECT_TRUE(sawLoopback);
    Reachability::SetOverride(NetworkReachability::NotReachable);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(Reachability::IsReachable());
    // The override is static and would stay for later tests. Without it the answer must again be
    // the classification of the system's own list.
    Reachability::SetOverride(std::nullopt);
    EXPECT_EQ(Reachability::internetReachability(), Reachability::Classify(Reachability::SystemInterfaces()));
}

}  // namespace
