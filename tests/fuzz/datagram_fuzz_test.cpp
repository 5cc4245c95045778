// Bounded fuzz runs: random and mutated datagrams through every parser and through the server's
// dispatcher, from a fixed seed so that a failure repeats. The sanitizers of the test build turn
// any out-of-bounds read into a failure.
#include <gtest/gtest.h>

#include <random>

#include "net/message_samples.h"
#include "net/messages.h"
#include "server/game/dispatch.h"
#include "tests/server/server_test_fixture.h"

namespace {

// Every sample message, from either side.
std::vector<Datagram> Seeds() {
    std::vector<Datagram> seeds;
    for (const MessageSample& sample : MessageSamples()) seeds.push_back(sample.bytes);
    return seeds;
}

// A seed with a few bytes changed, cut or extended, or plain random bytes.
Datagram Mutate(std::mt19937& random, const std::vector<Datagram>& seeds) {
    std::uniform_int_distribution<int> byte(0, 255);
    if (random() % 8 == 0) {
        Datagram noise(random() % (kMaxDatagramBytes + 1));
        for (auto& b : noise) b = static_cast<std::uint8_t>(byte(random));
        return noise;
    }
    Datagram out = seeds[random() % seeds.size()];
    int edits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < edits; ++i) {
        switch (random() % 4) {
            case 0:
                if (!out.empty())
                    out[random() % out.size()] = static_cast<std::uint8_t>(byte(random));
                break;
            case 1:
                out.resize(random() % (out.size() + 1));
                break;
            case 2:
                if (out.size() < kMaxDatagramBytes)
                    out.push_back(static_cast<std::uint8_t>(byte(random)));
                break;
            default:
                if (out.size() > 1) out[1] = static_cast<std::uint8_t>(random() % 12);
                break;
        }
    }
    return out;
}

TEST(DatagramFuzz, EveryParserTakesAnyBytes) {
    std::mt19937 random(20261215);
    const auto seeds = Seeds();
    for (int i = 0; i < 30000; ++i) {
        Datagram d = Mutate(random, seeds);
        ByteSpan s(d);
        (void)ParseHello(s), (void)ParseServerInfo(s), (void)ParseJoinReply(s);
        (void)ParseName(s), (void)ParseJoined(s), (void)ParsePlayerState(s);
        (void)ParsePlayerProfile(s), (void)ParseStatus(s), (void)ParsePing(s);
        (void)ParseBandRequest(s), (void)ParseMapBand(s), (void)ParseDigBreakReport(s);
        (void)ParseDigBroken(s), (void)ParseDigHit(s), (void)ParseBombBlastReport(s);
        (void)ParseBlastResult(s), (void)ParseDied(s), (void)ParseRevived(s);
        (void)ParseChat(s), (void)ParseChatRelay(s), (void)ParseServerSay(s);
        (void)ParseVoteOpen(s), (void)ParseVoteTally(s), (void)ParseVoteResult(s);
        (void)ParseVote(s), (void)ParseDifficultyChange(s), (void)IsDisconnect(s);
        (void)IsDetailsRequest(s), (void)ParseDetails(s);
        (void)BuildChatRelay(s, "Ann");
    }
}

using DispatchFuzz = ServerInProcess;

TEST_F(DispatchFuzz, TheDispatcherTakesAnyDatagramFromAnyone) {
    std::mt19937 random(1110);
    const auto seeds = Seeds();
    // Senders on loopback ports where nothing listens; some of them hold slots.
    const int firstPort = server_e2e::FreeUdpPort();
    auto sender = [&](int i) {
        return std::pair<IPDATA, int>{server_e2e::kLoopback, firstPort + i};
    };
    for (int i = 0; i < 4; ++i) {
        auto [address, from] = sender(i);
        Dispatch(address, from, BuildHello(kHelloJoin));
        Dispatch(address, from, BuildName(i, "P" + std::to_string(i)));
    }
    for (int i = 0; i < 10000; ++i) {
        auto [address, from] = sender(static_cast<int>(random() % 6));
        Dispatch(address, from, Mutate(random, seeds));
        if (i % 50 == 0) Frame();
        if (i % 500 == 0) {
            // Keep slots filled so that the session messages reach their handlers.
            for (int j = 0; j < 4; ++j) {
                auto [a, p] = sender(j);
                if (!FindByAddress(a, p)) Dispatch(a, p, BuildHello(kHelloJoin));
            }
        }
    }
    Frame();
    for (const Participant& p : Participants()) EXPECT_LE(p.slot, 7);
}

}  // namespace
