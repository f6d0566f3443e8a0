/*
 * Answers from a probe that can be replaced or, while none is set, from a fresh walk over the
 * machine's network interfaces.
 */
#include "engine/platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace engine {
namespace {

std::function<NetworkReachability()>& Probe() {
    static std::function<NetworkReachability()> probe;
    return probe;
}

bool Routable(const sockaddr* address) {
    if (address->sa_family == AF_INET) return true;
    if (address->sa_family != AF_INET6) return false;
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    // An IPv6 interface usually gives itself a link-local address without any router, so one alone
    // says nothing about a way out.
    return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
}

}  // namespace

NetworkReachability Reachability::Internet() { return Probe() ? Probe()() : FromInterfaces(); }

void Reachability::SetProbe(std::function<NetworkReachability()> probe) { Probe() = std::move(probe); }

NetworkReachability Reachability::FromInterfaces() {
    ifaddrs* list = nullptr;
    // When the interfaces cannot be listed the answer is NotReachable, and there is no list to
    // free.
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool reachable = false;
    for (const ifaddrs* i = list; i && !reachable; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        // ifa_addr may be null for an interface without an address, so it is tested before
        // Routable reads it.
        reachable = i->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) &&
                    Routable(i->ifa_addr);
    }
    freeifaddrs(list);
    return reachable ? NetworkReachability::Reachable : NetworkReachability::NotReachable;
}

}  // namespace engine
