// The bounded drain every receive loop uses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "kit/core/udp.h"

namespace {

// A socket on a free port of this computer, and that port.
struct BoundSocket {
    BoundSocket() {
        for (int candidate = 42000; candidate < 43000 && handle < 0; ++candidate) {
            handle = MakeUDPSocket(candidate);
            port = candidate;
        }
    }
    ~BoundSocket() { DeleteUDPSocket(handle); }
    int handle = -1;
    int port = 0;
};

struct Seen {
    std::vector<int> first;  // the first byte of each datagram
    std::vector<std::size_t> sizes;
    std::vector<int> ports;
};

int Drain(const BoundSocket& socket, std::span<std::uint8_t> buffer, int budget, Seen& seen) {
    return DrainUDP(socket.handle, buffer, budget, [&](const ReceivedDatagram& datagram) {
        EXPECT_EQ(datagram.from, kLoopback);
        seen.first.push_back(datagram.bytes.empty() ? -1 : datagram.bytes[0]);
        seen.sizes.push_back(datagram.bytes.size());
        seen.ports.push_back(datagram.port);
    });
}

// A full socket is read at most the budget a call, in the order sent, and the rest is left for
// the next call; a datagram longer than the buffer is cut to it.
TEST(UdpDrain, ReadsAtMostTheBudgetInOrderAndLeavesTheRest) {
    BoundSocket receiver, sender;
    ASSERT_GE(receiver.handle, 0);
    ASSERT_GE(sender.handle, 0);
    constexpr int kSent = 10;
    for (int i = 0; i < kSent; ++i) {
        const std::vector<std::uint8_t> bytes(static_cast<std::size_t>(i + 1),
                                              static_cast<std::uint8_t>(i));
        ASSERT_EQ(NetWorkSendUDP(sender.handle, kLoopback, receiver.port, bytes.data(),
                                 static_cast<int>(bytes.size())),
                  i + 1);
    }
    usleep(2000);
    std::uint8_t buffer[8];
    Seen seen;
    EXPECT_EQ(Drain(receiver, buffer, 4, seen), 4);
    EXPECT_EQ(seen.first, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(seen.ports, std::vector<int>(4, sender.port));
    EXPECT_EQ(CheckNetWorkRecvUDP(receiver.handle), 1);
    EXPECT_EQ(Drain(receiver, buffer, 100, seen), kSent - 4);
    EXPECT_EQ(seen.first, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(seen.sizes, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 8, 8, 8}));
    EXPECT_EQ(Drain(receiver, buffer, 100, seen), 0);
}

TEST(UdpDrain, NothingIsReadFromAnEmptySocketABadHandleOrWithNoBudget) {
    BoundSocket receiver, sender;
    ASSERT_GE(receiver.handle, 0);
    std::uint8_t buffer[8];
    Seen seen;
    EXPECT_EQ(Drain(receiver, buffer, 100, seen), 0);
    const std::uint8_t byte = 1;
    NetWorkSendUDP(sender.handle, kLoopback, receiver.port, &byte, 1);
    usleep(2000);
    EXPECT_EQ(Drain(receiver, buffer, 0, seen), 0);
    EXPECT_EQ(DrainUDP(-1, buffer, 100, [&](const ReceivedDatagram&) { ADD_FAILURE(); }), 0);
    EXPECT_TRUE(seen.first.empty());
    EXPECT_EQ(Drain(receiver, buffer, 100, seen), 1);
}

}  // namespace
