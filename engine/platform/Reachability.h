// Whether the device has a network that could reach the internet: a cheap local check, no traffic sent.
#pragma once

#include <functional>

namespace engine {

enum class NetworkReachability { NotReachable, Reachable };

class Reachability {
public:
    // The current answer of the probe; by default FromInterfaces.
    static NetworkReachability Internet();
    // Replaces the probe (tests, an offline mode); an empty function restores the system check.
    static void SetProbe(std::function<NetworkReachability()> probe);
    // Reachable while an interface other than loopback is up and running with an IPv4 address or
    // a routable IPv6 one. A local check only: a captive portal or a dead uplink still reads as reachable.
    static NetworkReachability FromInterfaces();
};

}  // namespace engine
