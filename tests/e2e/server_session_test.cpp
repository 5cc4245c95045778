// The real server's join handshake, refusals, relaying, status and ping, and time-outs.
#include <gtest/gtest.h>

#include "tests/e2e/server_harness.h"

namespace server_e2e {
namespace {

// Position and presence are the same in every state built here, so two states differ only in slot,
// health and deepest row. The death test sends a health16 of 0 as the dying state.
PlayerStateMsg InPlay(int slot, int health16, int deepestRow = 0) {
    PlayerStateMsg state;
    state.slot = slot;
    state.presence = kPresenceInPlay;
    state.x128 = EncodePosition(416);
    state.y128 = EncodePosition(-48);
    state.deepestRow = deepestRow;
    state.health16 = health16;
    return state;
}

TEST(ServerSession, AnotherVersionIsRefusedWithExactlyFourBytes) {
    ServerFixture fixture;
    ASSERT_TRUE(fixture.Started());
    FakeClient client(fixture.port);
    client.Send(BuildHello(kHelloJoin, 1109));
    auto reply = client.Receive();
    ASSERT_TRUE(reply);
    // A refusal code, 251, stands where an accepted join has its slot. The version follows low
    // byte first: 0x56, 0x04 is 0x0456, or 1110, one above the 1109 sent.
    EXPECT_EQ(*reply, Bytes({2, 251, 0x56, 0x04}));
    EXPECT_TRUE(fixture.server->WaitForOutput("バージョン違いだからキック"));
    // This search does not wait, so it relies on the connection line having been printed before
    // the kick line awaited above.
    EXPECT_NE(fixture.server->output.find("参加者が接続してきた  IP:127.0.0.1"), std::string::npos);
}

TEST(ServerSession, JoinNameJoinedStatusAndPing) {
    ServerFixture fixture;
    ASSERT_TRUE(fixture.Started());
    FakeClient ann(fixture.port), bob(fixture.port);

    ann.Send(BuildHello(kHelloJoin));
    auto reply = ann.ReceiveKind(KindJoinReply);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->size(), 5u);
    EXPECT_EQ((*reply)[1], 0);          // the lowest free slot
    EXPECT_EQ(ReadI16(*reply, 2), -1);  // nobody has gone down yet
    EXPECT_EQ((*reply)[4], 1);          // Normal
    // The handshake is done by hand here instead of through Join, so the test stores the slot
    // itself.
    ann.slot = 0;
    ann.Send(BuildName(0, "Ann"));
    // The log counts players from 1, so slot 0 appears as 1P.
    EXPECT_TRUE(fixture.server->WaitForOutput("1P : Ann が入室"));
    EXPECT_TRUE(fixture.server->WaitForOutput("新しいゲームを開始"));

    // The first frame of Playing announces the state; the acknowledgement is answered by a ping.
    auto status = ann.ReceiveKind(KindStatus);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, Bytes({19, kGameCodeInProgress, 1}));
    ann.Send(BuildStatusAck());
    auto ping = ann.ReceiveKind(KindPing);
    ASSERT_TRUE(ping);
    ASSERT_TRUE(ParsePing(*ping));
    EXPECT_EQ(ParsePing(*ping)->slot, 0);
    EXPECT_GE(ParsePing(*ping)->roundTripMs, 0);

    ASSERT_EQ(bob.Join("Bob"), 1);
    auto joined = ann.ReceiveKind(KindJoined);
    ASSERT_TRUE(joined);
    // After the slot comes the length of the name, which includes the closing zero: "Bob" gives 4.
    EXPECT_EQ(*joined, Bytes({21, 1, 4, 'B', 'o', 'b', 0}));

    // Information requests are answered to anyone.
    FakeClient visitor(fixture.port);
    visitor.Send(BuildHello(kHelloInformation));
    auto info = visitor.ReceiveKind(KindServerInfo);
    ASSERT_TRUE(info);
    // The closing 2 counts Ann and Bob; the visitor has not joined and is left out.
    EXPECT_EQ(*info, Bytes({1, 0x56, 0x04, 8, 0xff, 0xff, 1, 2}));
    EXPECT_TRUE(fixture.server->WaitForOutput("サーバー情報を送信  IP:127.0.0.1"));
}

TEST(ServerSession, AFullServerRefusesWithFiveBytes) {
    ServerFixture fixture({}, "[Configs]\nmaxplayer=2\n");
    ASSERT_TRUE(fixture.Started());
    FakeClient a(fixture.port), b(fixture.port), c(fixture.port);
    ASSERT_EQ(a.Join("A"), 0);
    ASSERT_EQ(b.Join("B"), 1);
    // Both joins must be complete before the third hello, or a slot could still be free.
    ASSERT_TRUE(fixture.server->WaitForOutput("2P : B が入室"));
    c.Send(BuildHello(kHelloJoin));
    auto reply = c.ReceiveKind(KindJoinReply);
    ASSERT_TRUE(reply);
    // Unlike the version refusal, this one keeps the full layout of a join reply, with 255 in
    // place of the slot.
    EXPECT_EQ(*reply, Bytes({2, 255, 0xff, 0xff, 1}));
    EXPECT_TRUE(fixture.server->WaitForOutput("満員だからやむなくキック"));
}

TEST(ServerSession, PlayerStatesAreRelayedAndADeathEndsTheGame) {
    ServerFixture fixture;
    FakeClient ann(fixture.port), bob(fixture.port);
    ASSERT_TRUE(StartedWithAnnAndBob(fixture, ann, bob));

    Datagram alive = BuildPlayerState(InPlay(0, 16, 3));
    ann.Send(alive);
    auto relayed = bob.ReceiveKind(KindPlayerState);
    ASSERT_TRUE(relayed);
    EXPECT_EQ(*relayed, alive);

    // A state for another slot is dropped.
    ann.Send(BuildPlayerState(InPlay(1, 16)));
    // Bob is connected but not in play, so Ann's death leaves nobody alive: after 61 frames the
    // game is over.
    ann.Send(BuildPlayerState(InPlay(0, 0, 3)));
    // A status of the running game may arrive first, so the loop below discards statuses until the
    // game-over code. If a wait of 4000 ms brings none, over is empty and the assertion after the
    // loop fails.
    auto over = bob.ReceiveKind(KindStatus, 4000);
    while (over && (*over)[1] != kGameCodeOver) over = bob.ReceiveKind(KindStatus, 4000);
    ASSERT_TRUE(over);
    // This also shows that the state Ann claimed for slot 1 was dropped: had it counted, Bob would
    // be in play with health 16 and the game would go on.
    EXPECT_EQ(*over, Bytes({19, kGameCodeOver, 1}));
    EXPECT_TRUE(fixture.server->WaitForOutput("ゲームオーバー"));
}

TEST(ServerSession, ALeavingParticipantIsAnnouncedAsAbsent) {
    ServerFixture fixture;
    FakeClient ann(fixture.port), bob(fixture.port);
    ASSERT_TRUE(StartedWithAnnAndBob(fixture, ann, bob));
    bob.Send(BuildDisconnect());
    auto goodbye = bob.ReceiveKind(KindDisconnect);
    ASSERT_TRUE(goodbye);
    EXPECT_EQ(goodbye->size(), 1u);
    auto absent = ann.ReceiveKind(KindPlayerState);
    ASSERT_TRUE(absent);
    // An absent player's state stops after the presence byte, with no position or health: kind 16,
    // slot 1, presence 0.
    EXPECT_EQ(*absent, Bytes({16, 1, 0}));
    EXPECT_TRUE(fixture.server->WaitForOutput("2P : Bob が退室"));
}

TEST(ServerSession, AProfileIsRelayedAndCarriesTheName) {
    ServerFixture fixture;
    FakeClient ann(fixture.port), bob(fixture.port);
    ASSERT_TRUE(StartedWithAnnAndBob(fixture, ann, bob));
    // The name differs from the "Ann" given at the join, so the exit line at the end can only get
    // "Annie" from this profile.
    Datagram profile = BuildPlayerProfile({0, 3, 2, 120, 40, true, "Annie"});
    ann.Send(profile);
    // An empty result never equals a datagram, so a missing relay fails here without a check of
    // its own.
    EXPECT_EQ(bob.ReceiveKind(KindPlayerProfile), profile);
    ann.Send(BuildDied(0));
    EXPECT_EQ(bob.ReceiveKind(KindDied), BuildDied(0));
    ann.Send(BuildRevived(0));
    EXPECT_EQ(bob.ReceiveKind(KindRevived), BuildRevived(0));
    ann.Send(BuildDisconnect());
    EXPECT_TRUE(fixture.server->WaitForOutput("1P : Annie が退室"));
}

TEST(ServerSession, GarbageFromAnyoneLeavesTheServerServing) {
    ServerFixture fixture;
    ASSERT_TRUE(fixture.Started());
    FakeClient noise(fixture.port);
    const std::vector<Datagram> garbage = {
        {},          Bytes({0}),          Bytes({0, 1, 0x56}),  Bytes({2, 9, 200}),
        Bytes({16}), Bytes({48, 5, 0}),   Bytes({33, 1, 2, 3}), Datagram(1024, 0x30),
        Bytes({34}), Datagram(1024, 0xfe)};
    // The first round comes from a sender without a slot. Ann then still gets slot 0, so none of
    // it took a place.
    for (const Datagram& g : garbage) noise.Send(g);
    FakeClient ann(fixture.port);
    ASSERT_EQ(ann.Join("Ann"), 0);
    // The same datagrams now come from a participant, whose messages can get further into the
    // server than a stranger's.
    for (const Datagram& g : garbage) ann.Send(g);
    ann.Send(BuildStatusAck());
    EXPECT_TRUE(ann.ReceiveKind(KindPing));
    EXPECT_TRUE(fixture.server->Running());
}

}  // namespace
}  // namespace server_e2e
