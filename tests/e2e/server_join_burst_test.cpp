// Players coming back together after a server restart: more join requests in one second than
// new slots are handed out in one. Those over the rate get no answer, not "full", and the
// client's repeat a second later gets in.
#include <gtest/gtest.h>

#include <array>

#include "tests/e2e/server_harness.h"

namespace server_e2e {
namespace {

// A client that sends from its own loopback address (127.0.0.N), as a player on another host.
class AddressedClient {
  public:
    AddressedClient(int serverPort, int lastByte) : serverPort_(serverPort) {
        socket_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in own{};
        own.sin_family = AF_INET;
        own.sin_addr.s_addr =
            htonl((INADDR_LOOPBACK & 0xffffff00u) | static_cast<std::uint32_t>(lastByte));
        bound_ = bind(socket_, reinterpret_cast<sockaddr*>(&own), sizeof own) == 0;
    }
    ~AddressedClient() { close(socket_); }
    bool Bound() const { return bound_; }

    void Send(const Datagram& datagram) {
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        server.sin_port = htons(static_cast<std::uint16_t>(serverPort_));
        sendto(socket_, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&server),
               sizeof server);
    }
    // The join reply's code if one is waiting, else none.
    std::optional<int> TakeJoinReply() {
        std::array<std::uint8_t, kMaxDatagramBytes> buffer;
        ssize_t length;
        while ((length = recv(socket_, buffer.data(), buffer.size(), 0)) > 0) {
            auto reply = ParseJoinReply(ByteSpan(buffer.data(), static_cast<std::size_t>(length)));
            if (buffer[0] == KindJoinReply && reply) return reply->code;
        }
        return std::nullopt;
    }

  private:
    int serverPort_;
    int socket_ = -1;
    bool bound_ = false;
};

TEST(ServerJoinBurst, EightPlayersFromEightAddressesAllGetInWithinThreeSeconds) {
    constexpr int kPlayers = 8;
    constexpr int kRepeatMs = 1000;  // as the client repeats an unanswered join request
    constexpr int kWithinMs = 3000;
    ServerFixture fixture;
    ASSERT_TRUE(fixture.Started());
    std::vector<std::unique_ptr<AddressedClient>> clients;
    for (int i = 0; i < kPlayers; ++i) {
        clients.push_back(std::make_unique<AddressedClient>(fixture.port, 11 + i));
        ASSERT_TRUE(clients.back()->Bound()) << "127.0.0." << 11 + i;
    }
    std::vector<std::optional<int>> codes(kPlayers);
    std::vector<long long> lastSent(kPlayers, 0);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kPlayers; ++i) clients[i]->Send(BuildHello(kHelloJoin));
    int joined = 0;
    while (joined < kPlayers && MillisecondsSince(start) < kWithinMs) {
        for (int i = 0; i < kPlayers; ++i) {
            if (codes[i]) continue;
            codes[i] = clients[i]->TakeJoinReply();
            if (codes[i]) {
                ASSERT_LT(*codes[i], kSlotCount) << "127.0.0." << 11 + i << " was refused";
                clients[i]->Send(BuildName(*codes[i], "P" + std::to_string(i)));
                joined += 1;
            } else if (MillisecondsSince(start) - lastSent[i] >= kRepeatMs) {
                lastSent[i] = MillisecondsSince(start);
                clients[i]->Send(BuildHello(kHelloJoin));
            }
        }
        Sleep(5);
    }
    EXPECT_EQ(joined, kPlayers);
    for (int i = 0; i < kPlayers; ++i) {
        if (!codes[i]) continue;
        EXPECT_TRUE(fixture.server->WaitForOutput(
            std::to_string(*codes[i] + 1) + "P : P" + std::to_string(i) + " が入室", 1000));
    }
}

}  // namespace
}  // namespace server_e2e
