/*
 * Wraps the system's IPv4 datagram sockets behind integer handles. MakeUDPSocket enters a bound
 * descriptor in the sockets map; sending, receiving, polling and enabling broadcast look it up
 * there first and give -1 for an unknown handle, and DeleteUDPSocket closes and removes it.
 * Addresses pass between IPDATA and the system's structures as four bytes in network order, d1
 * first. DrainUDP builds on NetWorkRecvUDP, repeating it until it fails or the budget is spent.
 */
#include "kit/core/udp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <map>

namespace {
// Handles are small integers of our own, so a stale handle never reaches another descriptor.
std::map<int, int> sockets;  // handle -> file descriptor
// Not wound back on delete: after handles 1 and 2, deleting 1 still makes the next socket 3, even
// if the system reuses the descriptor number.
int nextHandle = 1;

int Descriptor(int handle) {
    auto it = sockets.find(handle);
    return it == sockets.end() ? -1 : it->second;
}

IPDATA FromAddress(const sockaddr* address) {
    unsigned char bytes[4];
    std::memcpy(bytes, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr, 4);
    return IPDATA{bytes[0], bytes[1], bytes[2], bytes[3]};
}

sockaddr_in ToAddress(IPDATA ip, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    unsigned char bytes[4] = {ip.d1, ip.d2, ip.d3, ip.d4};
    std::memcpy(&address.sin_addr.s_addr, bytes, 4);
    return address;
}
}  // namespace

int MakeUDPSocket(int port) {
    if (port > 65535) return -1;
    // Non-blocking, so a send fails instead of waiting for buffer space; close-on-exec, so
    // programs started with exec don't inherit the socket.
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    // Port 0 asks the system to pick a free port; any negative port ends up here.
    address.sin_port = htons(port < 0 ? 0 : static_cast<uint16_t>(port));
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    int handle = nextHandle++;
    sockets[handle] = fd;
    return handle;
}

int DeleteUDPSocket(int handle) {
    int fd = Descriptor(handle);
    if (fd < 0) return -1;
    close(fd);
    sockets.erase(handle);
    return 0;
}

int NetWorkSendUDP(int handle, IPDATA ip, int port, const void* buffer, int length) {
    int fd = Descriptor(handle);
    if (fd < 0 || length < 0 || port <= 0 || port > 65535) return -1;
    sockaddr_in address = ToAddress(ip, port);
    ssize_t sent = sendto(fd, buffer, static_cast<size_t>(length), MSG_NOSIGNAL,
                          reinterpret_cast<sockaddr*>(&address), sizeof address);
    return sent < 0 ? -1 : static_cast<int>(sent);
}

int NetWorkRecvUDP(int handle, IPDATA* ip, int* port, void* buffer, int length, int peek) {
    int fd = Descriptor(handle);
    if (fd < 0 || length < 0) return -1;
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    // A datagram longer than the buffer is cut to length, and without peek its remainder is lost.
    // An empty datagram returns 0, distinct from the -1 of an empty queue.
    ssize_t received =
        recvfrom(fd, buffer, static_cast<size_t>(length), MSG_DONTWAIT | (peek ? MSG_PEEK : 0),
                 reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (received < 0) return -1;
    unsigned char bytes[4];
    std::memcpy(bytes, &from.sin_addr.s_addr, 4);
    if (ip) *ip = IPDATA{bytes[0], bytes[1], bytes[2], bytes[3]};
    if (port) *port = ntohs(from.sin_port);
    return static_cast<int>(received);
}

int CheckNetWorkRecvUDP(int handle) {
    int fd = Descriptor(handle);
    if (fd < 0) return -1;
    pollfd waiting{fd, POLLIN, 0};
    return poll(&waiting, 1, 0) > 0 && (waiting.revents & POLLIN) ? 1 : 0;
}

int DrainUDP(int handle, std::span<std::uint8_t> buffer, int budget,
             const std::function<void(const ReceivedDatagram&)>& take) {
    int count = 0;
    // An empty datagram is handed over and counted too. Each round overwrites buffer, so take must
    // copy any bytes it wants to keep. With 5 waiting and a budget of 3, this returns 3 and leaves
    // 2 queued.
    for (; count < budget; ++count) {
        ReceivedDatagram datagram{};
        const int length = NetWorkRecvUDP(handle, &datagram.from, &datagram.port, buffer.data(),
                                          static_cast<int>(buffer.size()), 0);
        if (length < 0) break;
        datagram.bytes = buffer.first(static_cast<std::size_t>(length));
        take(datagram);
    }
    return count;
}

int GetHostIPbyName(const char* host, IPDATA* out) {
    if (!host || !out) return -1;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    // The name lookup can block, unlike the socket calls. The first address found is used.
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return -1;
    auto* address = reinterpret_cast<sockaddr_in*>(found->ai_addr);
    unsigned char bytes[4];
    std::memcpy(bytes, &address->sin_addr.s_addr, 4);
    *out = IPDATA{bytes[0], bytes[1], bytes[2], bytes[3]};
    freeaddrinfo(found);
    return 0;
}

int EnableUDPBroadcast(int handle) {
    int fd = Descriptor(handle);
    int on = 1;
    if (fd < 0 || setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) return -1;
    return 0;
}

NetworkInterfaces GetNetworkInterfaces() {
    NetworkInterfaces found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return found;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
        found.local.push_back(FromAddress(i->ifa_addr));
        // The flag is tested first because on Linux the same field holds the peer's address on
        // point-to-point links. Interfaces without broadcast are skipped, so the two lists need
        // not match by index.
        if ((i->ifa_flags & IFF_BROADCAST) && i->ifa_broadaddr)
            found.broadcast.push_back(FromAddress(i->ifa_broadaddr));
    }
    freeifaddrs(list);
    return found;
}
