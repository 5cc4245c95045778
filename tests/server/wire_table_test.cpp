// The server's dispatch against the wire's message table: every message a client sends has its
// handler, and the messages the table says are passed on reach the other participants.
#include <gtest/gtest.h>

#include "net/message_samples.h"
#include "net/messages.h"
#include "server/game/dispatch.h"
#include "tests/server/server_test_fixture.h"

namespace {

using server_e2e::FakeClient;

TEST(ServerDispatchTable, EveryMessageAClientSendsHasAHandler) {
    for (const MessageEntry& entry : kMessages) {
        if (entry.SentBy(Sender::Client)) {
            EXPECT_TRUE(HandlesClientMessage(entry.kind)) << entry.name;
        }
    }
    EXPECT_FALSE(HandlesClientMessage(KindServerInfo));
    EXPECT_FALSE(HandlesClientMessage(KindMapBand));
}

using Relays = ServerInProcess;

// A forwarded message reaches the others byte for byte; a rebuilt one as its builder makes it
// again, which for these samples is the same bytes (a `Name` under the kind `Joined`).
TEST_F(Relays, WhatTheTableSaysIsPassedOnReachesTheOthers) {
    FakeClient ann(port), bob(port);
    ASSERT_EQ(Join(ann, "Ann"), 0);
    ASSERT_EQ(Join(bob, "Bob"), 1);
    for (const MessageSample& sample : MessageSamples()) {
        const MessageEntry& entry = EntryOf(sample.message);
        if (sample.from != Sender::Client) continue;
        if (entry.relay != Relay::Forward && entry.relay != Relay::Rebuilt) continue;
        Datagram sent = sample.bytes;
        sent[1] = static_cast<std::uint8_t>(ann.slot);  // the sender's own slot
        while (bob.TakeWaiting()) {
        }
        ann.Send(sent);
        Frame();
        Datagram expected = sent;
        if (sample.message == Message::Name) expected[0] = KindJoined;
        const auto relayed = bob.ReceiveKind(expected[0], 200);
        ASSERT_TRUE(relayed) << sample.what;
        EXPECT_EQ(*relayed, expected) << sample.what;
    }
}

}  // namespace
