#pragma once
#include <cstdint>
#include <functional>
#include <span>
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
// An address and port as one number, the address in the high bits (a key for maps of peers).
constexpr std::uint64_t EndpointKey(IPDATA address, int port) {
    return std::uint64_t{AddressKey(address)} << 16 | static_cast<std::uint16_t>(port);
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

// One datagram read by DrainUDP: where it came from and its bytes (cut to the buffer's size).
struct ReceivedDatagram {
    IPDATA from;
    int port;
    std::span<const std::uint8_t> bytes;
};
// Reads the datagrams waiting on the socket into buffer and hands each to take, at most budget
// of them, and returns how many were read. Every receive loop goes through it: a sender that
// keeps the socket full (a flood from any number of sources) then costs a bounded amount of one
// frame, and what is left waits for the next call (or is dropped by the system when its queue
// is full).
int DrainUDP(int handle, std::span<std::uint8_t> buffer, int budget,
             const std::function<void(const ReceivedDatagram&)>& take);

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
