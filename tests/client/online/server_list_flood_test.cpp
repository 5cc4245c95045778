// The server list against answers nobody asked for: only the ports it asked are heard, a frame
// reads a bounded number of answers, and the rows are bounded, keeping the servers asked for and
// the best found ones.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "tests/client/online_fixture.h"

namespace online_test {
namespace {

// A server found on the network, as far as the list can tell: its own loopback address
// (127.0.1.1 and on), on a port the list asks.
class FoundSource {
  public:
    FoundSource(int index, int port)
        : fd_(server_e2e::BoundLoopbackSocket(kFirstHost + static_cast<std::uint32_t>(index),
                                              port)) {}
    ~FoundSource() {
        if (fd_ >= 0) close(fd_);
    }
    FoundSource(const FoundSource&) = delete;
    FoundSource& operator=(const FoundSource&) = delete;

    void SendTo(int port, const Datagram& datagram) const {
        const sockaddr_in to = server_e2e::LoopbackAddress(server_e2e::kLoopbackHost, port);
        sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to);
    }
    bool Bound() const { return fd_ >= 0; }

  private:
    static constexpr std::uint32_t kFirstHost = server_e2e::kLoopbackHost + 0x100;  // 127.0.1.1
    int fd_;
};

class ServerListFlood : public OnlineWorld {
  protected:
    // The page opened against the fake server on the base port, on the virtual clock (every
    // answer then has the same ping, and no second round goes out); the list's port is learnt
    // from its first round.
    void Open(const std::vector<std::string>& favourites, const std::vector<std::string>& recent) {
        UseVirtualClock(true);
        serverList.basePort = server.port;
        OpenServerList(favourites, recent);
        server.Received();
        listPort = server.ClientPort();
        ASSERT_GT(listPort, 0);
    }
    static void Update() {
        usleep(2000);
        UpdateServerList();
    }
    static int RowsAt(const std::string& address) {
        return static_cast<int>(
            std::count_if(serverList.rows.begin(), serverList.rows.end(),
                          [&](const ServerRow& row) { return row.address == address; }));
    }
    static Datagram Answer(int players) {
        return BuildServerInfo({ProtocolVersion, 8, 10, 1, players});
    }

    int listPort = 0;
};

// An answer from a port no request went to makes no row; the one from the port asked reaches
// every row at that address and port (a favourite and a recent server may be the same one).
TEST_F(ServerListFlood, OnlyThePortsAskedAreHeard) {
    const std::string port = std::to_string(server.port);
    Open({"127.0.0.1:" + port}, {"localhost:" + port});
    // On this computer too, on a port outside the asked ones.
    auto stranger = std::make_unique<FakeServer>();
    while (stranger->port >= server.port && stranger->port < server.port + kScannedPorts)
        stranger = std::make_unique<FakeServer>();
    stranger->SendTo(listPort, Answer(5));
    server.Send(Answer(3));
    Update();
    ASSERT_EQ(serverList.rows.size(), 2u);
    for (const ServerRow& row : serverList.rows) EXPECT_EQ(row.info.activeCount, 3) << row.address;
    EXPECT_EQ(RowsAt("127.0.0.1:" + std::to_string(stranger->port)), 0);
}

// A frame reads at most its budget of answers; the rest wait for the next frames.
TEST_F(ServerListFlood, AFrameReadsABoundedNumberOfAnswers) {
    Open({}, {});
    for (int i = 0; i < kMaxAnswersPerFrame + 50; ++i) server.Send(Answer(1));
    Update();
    EXPECT_EQ(CheckNetWorkRecvUDP(serverList.socket), 1);
    Update();
    EXPECT_EQ(CheckNetWorkRecvUDP(serverList.socket), 0);
    EXPECT_EQ(serverList.rows.size(), 1u);
}

// More servers answer the broadcast than rows are kept: the favourite and the recent server stay
// (though neither answers), and the found rows kept are the best ones, those with the most
// players at the same ping.
TEST_F(ServerListFlood, RowsAreBoundedKeepingTheServersAskedForAndTheBestFound) {
    const std::string favourite = "localhost:" + std::to_string(server.port + 1);
    Open({favourite}, {"localhost:1"});
    constexpr int kPlayerCounts = 9;  // 0 to 8
    constexpr int kPerCount = 34;
    constexpr int kFound = kPlayerCounts * kPerCount;
    static_assert(kFound > kMaxServerRows);
    std::vector<std::unique_ptr<FoundSource>> sources;
    for (int i = 0; i < kFound; ++i) {
        sources.push_back(std::make_unique<FoundSource>(i, server.port + 2));
        ASSERT_TRUE(sources.back()->Bound()) << i;
    }
    // In batches the socket's queue holds, each read by a frame of its own.
    constexpr int kBatch = 100;
    for (int i = 0; i < kFound; ++i) {
        sources[static_cast<std::size_t>(i)]->SendTo(listPort, Answer(i / kPerCount));
        if (i % kBatch == kBatch - 1) Update();
    }
    Update();
    Update();
    ASSERT_EQ(static_cast<int>(serverList.rows.size()), kMaxServerRows);
    EXPECT_EQ(RowsAt(favourite), 1);
    EXPECT_EQ(RowsAt("localhost:1"), 1);
    const auto foundWith = [](int players) {
        return std::count_if(
            serverList.rows.begin(), serverList.rows.end(),
            [&](const ServerRow& row) { return row.found && row.info.activeCount == players; });
    };
    constexpr int kDropped = kFound - (kMaxServerRows - 2);
    EXPECT_EQ(foundWith(0), 0);
    EXPECT_EQ(foundWith(1), kPerCount - (kDropped - kPerCount));
    for (int players = 2; players < kPlayerCounts; ++players)
        EXPECT_EQ(foundWith(players), kPerCount) << players;
}

}  // namespace
}  // namespace online_test
