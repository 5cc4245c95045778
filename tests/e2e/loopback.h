#pragma once
// Loopback helpers for tests and benchmarks that speak to a server: free ports, sockets on other
// loopback addresses, scratch folders, literal datagrams and a fake UDP client built from the
// wire message builders.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/core/clock.h"
#include "kit/core/udp.h"
#include "net/messages.h"

namespace server_e2e {

constexpr int kWaitMs = 5000;
using ::kLoopback;

inline Datagram Bytes(std::initializer_list<int> values) {
    Datagram out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

inline int FreeUdpPort() {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// A socket address in this computer's loopback network (127.0.0.0/8, host in host order): every
// address there is this computer, so a socket bound to one stands for a host of its own.
inline sockaddr_in LoopbackAddress(std::uint32_t host, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(host);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}
constexpr std::uint32_t kLoopbackHost = INADDR_LOOPBACK;

// A UDP socket of its own on host:port (port 0: any free one); -1 when it cannot be bound.
inline int BoundLoopbackSocket(std::uint32_t host, int port) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = LoopbackAddress(host, port);
    if (fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0) close(fd);
    return -1;
}

inline std::string ScratchFolder() {
    char pattern[] = "/tmp/tarnox_server_XXXXXX";
    return mkdtemp(pattern);
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits in real time without touching the program clock: the kit's Sleep would move a virtual
// clock on instead, so that a test's wait for an answer would push an in-process server's time
// forward by as many milliseconds as the wait polled.
inline void WaitRealTime(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

inline long long MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

class FakeClient {
  public:
    explicit FakeClient(int serverPort) : serverPort_(serverPort), socket_(MakeUDPSocket(-1)) {}
    ~FakeClient() { DeleteUDPSocket(socket_); }

    void Send(const Datagram& datagram) {
        NetWorkSendUDP(socket_, kLoopback, serverPort_, datagram.data(),
                       static_cast<int>(datagram.size()));
    }

    std::optional<Datagram> Receive(int timeoutMs = kWaitMs) {
        auto start = std::chrono::steady_clock::now();
        Datagram buffer(kMaxDatagramBytes);
        while (true) {
            int length = NetWorkRecvUDP(socket_, nullptr, nullptr, buffer.data(),
                                        static_cast<int>(buffer.size()), 0);
            if (length >= 0) {
                buffer.resize(static_cast<std::size_t>(length));
                return buffer;
            }
            if (MillisecondsSince(start) > timeoutMs) return std::nullopt;
            WaitRealTime(1);
        }
    }

    // A datagram already waiting, without waiting for one: the kit's Sleep, which Receive waits
    // with, would move a virtual clock on.
    std::optional<Datagram> TakeWaiting() {
        Datagram buffer(kMaxDatagramBytes);
        int length = NetWorkRecvUDP(socket_, nullptr, nullptr, buffer.data(),
                                    static_cast<int>(buffer.size()), 0);
        if (length < 0) return std::nullopt;
        buffer.resize(static_cast<std::size_t>(length));
        return buffer;
    }

    // The next datagram of this kind, skipping others (the periodic status, pings, states).
    std::optional<Datagram> ReceiveKind(int kind, int timeoutMs = kWaitMs) {
        auto start = std::chrono::steady_clock::now();
        while (true) {
            int left = timeoutMs - static_cast<int>(MillisecondsSince(start));
            if (left < 0) return std::nullopt;
            auto datagram = Receive(left);
            if (!datagram) return std::nullopt;
            if (!datagram->empty() && (*datagram)[0] == kind) return datagram;
        }
    }

    // Every datagram of this kind that arrives within the time.
    std::vector<Datagram> CollectKind(int kind, int forMs) {
        std::vector<Datagram> found;
        auto start = std::chrono::steady_clock::now();
        while (true) {
            int left = forMs - static_cast<int>(MillisecondsSince(start));
            if (left < 0) return found;
            auto datagram = Receive(left);
            if (datagram && !datagram->empty() && (*datagram)[0] == kind)
                found.push_back(*datagram);
        }
    }

    // Hello, JoinReply and Name: the slot given, or none when refused.
    std::optional<int> Join(const std::string& name) {
        Send(BuildHello(kHelloJoin));
        auto reply = ReceiveKind(KindJoinReply);
        if (!reply) return std::nullopt;
        auto parsed = ParseJoinReply(*reply);
        if (!parsed || parsed->code >= kSlotCount) return std::nullopt;
        slot = parsed->code;
        Send(BuildName(slot, name));
        return slot;
    }

    int slot = -1;

  private:
    int serverPort_;
    int socket_;
};

}  // namespace server_e2e
