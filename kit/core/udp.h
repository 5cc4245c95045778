#pragma once
#include <cstdint>
#include <vector>
// Non-blocking IPv4 UDP sockets, one datagram per call.

struct IPDATA {
    unsigned char d1, d2, d3, d4;
    bool operator==(const IPDATA&) const = default;
};
// The address as one number, d1 in the high byte (a key for maps of addresses).
constexpr std::uint32_t AddressKey(IPDATA address) {
    return static_cast<std::uint32_t>(address.d1) << 24 |
           static_cast<std::uint32_t>(address.d2) << 16 |
           static_cast<std::uint32_t>(address.d3) << 8 | static_cast<std::uint32_t>(address.d4);
}
// This computer.
constexpr IPDATA kLoopback{127, 0, 0, 1};

// port -1 binds any free port. Returns a handle >= 0, or -1 on failure.
int MakeUDPSocket(int port);
int DeleteUDPSocket(int handle);
// Returns the number of bytes sent, or a negative value.
int NetWorkSendUDP(int handle, IPDATA ip, int port, const void* buffer, int length);
// Never blocks. Returns the datagram's length (filling ip and port when not null), or a negative
// value when nothing is waiting or on error. peek != 0 leaves the datagram queued.
int NetWorkRecvUDP(int handle, IPDATA* ip, int* port, void* buffer, int length, int peek);
// 1 when at least one datagram is waiting, 0 when none, -1 on a bad handle.
int CheckNetWorkRecvUDP(int handle);
// Resolves an IPv4 address for a host name. Returns 0 on success, -1 on failure.
int GetHostIPbyName(const char* host, IPDATA* out);

// Lets the socket send to broadcast addresses. Returns 0 on success, -1 on failure.
int EnableUDPBroadcast(int handle);

// This computer's IPv4 interfaces: the address of each one that is up, and the broadcast address
// of each one that has one. Empty when they cannot be read.
struct NetworkInterfaces {
    std::vector<IPDATA> local;
    std::vector<IPDATA> broadcast;
};
NetworkInterfaces GetNetworkInterfaces();
