// A bounded fuzz run of the joined client's handling of server datagrams: the samples of every
// message the server sends, mutated (bytes changed, cut short, lengthened), must never crash the
// client or leave its map or players in an impossible state.
#include <gtest/gtest.h>

#include <random>

#include "client/world/object_lists.h"
#include "net/message_samples.h"
#include "tests/client/online_fixture.h"

namespace online_test {
namespace {

constexpr int kRuns = 30000;

Datagram Mutate(Datagram datagram, std::mt19937& random) {
    auto pick = [&](int below) { return static_cast<int>(random() % below); };
    for (int changes = 1 + pick(4); changes > 0; --changes) {
        switch (pick(5)) {
            case 0:  // one byte anywhere
                if (!datagram.empty()) datagram[pick(datagram.size())] = pick(256);
                break;
            case 1:  // cut short
                datagram.resize(pick(datagram.size() + 1));
                break;
            case 2:  // lengthened, up to the receive buffer
                for (int extra = pick(40); extra > 0 && datagram.size() < kMaxDatagramBytes;
                     --extra)
                    datagram.push_back(pick(256));
                break;
            case 3:  // a slot byte, often above 7
                if (datagram.size() > 1) datagram[1] = pick(12) < 8 ? pick(8) : pick(256);
                break;
            default:  // a large or negative field of a column or row
                if (datagram.size() > 5) {
                    const int at = 1 + pick(datagram.size() - 2);
                    datagram[at] = pick(2) ? 0xff : 0x7f;
                    datagram[at + 1] = pick(2) ? 0x80 : 0x7f;
                }
                break;
        }
    }
    return datagram;
}

class DispatchFuzz : public OnlineWorld {};

TEST_F(DispatchFuzz, MutatedServerDatagramsAreHandledSafely) {
    JoinAs(0, 5);
    const std::vector<Datagram> seeds = SamplesSentBy(Sender::Server);
    std::mt19937 random(20240);
    for (int run = 0; run < kRuns; ++run) {
        const Datagram datagram = Mutate(seeds[random() % seeds.size()], random);
        FromServer(datagram);
        // A disconnection or a refusal ended the session: carry on as joined.
        session.state = SessionJoined;
        frameState.onlineActive = true;
        if (run % 500 == 0) {
            for (CObject* effect : pendingEffects) delete effect;
            pendingEffects.clear();
        }
    }
    for (std::uint8_t flag : map.bandLoaded) EXPECT_LE(flag, 1);
    EXPECT_GE(map.difficulty, 0);
    EXPECT_LE(map.difficulty, 3);
    for (int index = 0; index < kSlotCount; ++index) {
        EXPECT_GE(Player(index).pickLevel, 0);
        EXPECT_GE(Player(index).armourLevel, 0);
    }
    EXPECT_LE(chat.lines.size(), static_cast<std::size_t>(kChatLineLimit));
}

}  // namespace
}  // namespace online_test
