// The client session: addresses, the handshake and its refusals, silence, the checks on who sent
// a datagram, the handling of the server's messages and the send schedule.
#include <gtest/gtest.h>

#include <atomic>

#include "client/app/session_dispatch.h"
#include "client/chat/chat.h"
#include "client/online/session.h"
#include "client/players/tiers.h"
#include "common/text_catalogue.h"
#include "tests/client/online_fixture.h"

namespace online_test {
namespace {

std::vector<std::string> resolved;

int RecordingResolver(const char* host, IPDATA* out) {
    resolved.push_back(host);
    *out = IPDATA{10, 0, 0, 9};
    return 0;
}

int FailingResolver(const char* host, IPDATA*) {
    resolved.push_back(host);
    return -1;
}

using Session = OnlineWorld;

TEST_F(Session, AddressesTheUserCanType) {
    struct Case {
        const char* text;
        IPDATA address;
        int port;
        bool looksUp;
    };
    const Case cases[] = {
        {"localhost", {127, 0, 0, 1}, DefaultPort, false},
        {"localhost:7000", {127, 0, 0, 1}, 7000, false},
        {"192.0.2.5:1234", {192, 0, 2, 5}, 1234, false},
        {"0.1.2.3", {10, 0, 0, 9}, DefaultPort, true},  // a first number 0 is not an address
        {"game.example", {10, 0, 0, 9}, DefaultPort, true},
        {"localhost:port", {127, 0, 0, 1}, 0, false},      // not a number: port 0
        {"1.2.300.4", {1, 2, 44, 4}, DefaultPort, false},  // each number cut to its low byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        resolved.clear();
        session.resolveHost = RecordingResolver;
        EXPECT_EQ(Connect(c.text), 0);
        EXPECT_EQ(session.state, c.looksUp ? SessionResolving : SessionConnecting);
        PumpUntilLookedUp();
        EXPECT_EQ(session.serverAddress, c.address);
        EXPECT_EQ(session.serverPort, c.port);
        EXPECT_EQ(resolved.size(), c.looksUp ? 1u : 0u);
        EXPECT_EQ(session.state, SessionConnecting);
        EXPECT_EQ(session.addressText, c.text);
    }
}

TEST_F(Session, AHostThatDoesNotResolveEndsTheAttemptWithItsOwnReason) {
    session.resolveHost = FailingResolver;
    resolved.clear();
    session.endReason = EndBanned;  // how an earlier session ended is not shown again
    EXPECT_EQ(Connect("nowhere.invalid:9"), 0);
    PumpUntilLookedUp();
    EXPECT_EQ(resolved, std::vector<std::string>{"nowhere.invalid"});
    EXPECT_EQ(session.state, SessionIdle);
    EXPECT_EQ(session.socket, -1);
    EXPECT_EQ(session.endReason, EndNameNotResolved);
    EXPECT_EQ(FailedAttemptText(session.endReason), "接続先の名前が見つかりません");
}

std::atomic<bool> lookupMayFinish{false};
int BlockedResolver(const char*, IPDATA* out) {
    while (!lookupMayFinish.load()) usleep(1000);
    *out = IPDATA{127, 0, 0, 1};
    return 0;
}

TEST_F(Session, AHostNameIsLookedUpWhileTheFramesGoOn) {
    UseVirtualClock(true);
    lookupMayFinish = false;
    session.resolveHost = BlockedResolver;
    ASSERT_EQ(Connect("slow.example:" + std::to_string(server.port)), 0);
    // The resolver has not returned, yet every frame's pump returns.
    for (int frame = 0; frame < 30; ++frame) {
        AdvanceVirtualClock();
        Pump();
    }
    EXPECT_EQ(session.state, SessionResolving);
    lookupMayFinish = true;
    PumpUntilLookedUp();
    EXPECT_EQ(session.state, SessionConnecting);
    EXPECT_EQ(server.ReceivedOfKind(KindHello).size(), 1u);

    // A lookup that never returns ends the attempt after the connect time-out; its thread is left
    // to finish on its own.
    lookupMayFinish = false;
    ASSERT_EQ(Connect("stuck.example"), 0);
    for (int frame = 0; frame < 601 && session.state == SessionResolving; ++frame) {
        AdvanceVirtualClock();
        Pump();
    }
    EXPECT_EQ(session.state, SessionIdle);
    EXPECT_EQ(session.endReason, EndNameNotResolved);
    lookupMayFinish = true;
}

TEST_F(Session, TheJoinRequestCarriesTheVersion) {
    ASSERT_EQ(Connect("localhost:" + std::to_string(server.port)), 0);
    usleep(2000);
    auto hello = server.Received();
    ASSERT_EQ(hello.size(), 1u);
    EXPECT_EQ(hello[0], Bytes({0, 1, 0x56, 0x04}));
    EXPECT_EQ(session.sentBytes, 4 + kPacketHeaderBytes);
}

TEST_F(Session, RefusalsEndTheAttemptWithTheirReasons) {
    struct Case {
        Datagram reply;
        int reason;
        const char* failedText;
        const char* lostText;
    };
    const Case cases[] = {
        {Bytes({2, 251, 0x55, 0x04}), EndVersionDiffers, "サーバーのバージョンが異なります",
         "サーバーにより切断されました"},
        {Bytes({2, 255, 0xff, 0xff, 1}), EndServerFull, "サーバーが満員です",
         "サーバーにより切断されました"},
        {Bytes({2, 252, 0, 0, 1}), EndTimedOut, "接続がタイムアウトしました",
         "接続がタイムアウトしました"},
        {Bytes({2, 253, 0, 0, 1}), EndBanned, "BAN されています", "キックされました"},
        // A session the server ended reads so, not as a kick (the server may have stopped).
        {Bytes({2, 8, 0, 0, 1}), EndDisconnected, "サーバーにより切断されました",
         "サーバーが停止したか、接続を閉じました"},
        {Bytes({2, 254, 0, 0, 1}), EndDisconnected, "サーバーにより切断されました",
         "サーバーが停止したか、接続を閉じました"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reply[1]));
        ASSERT_EQ(Connect("localhost:" + std::to_string(server.port)), 0);
        usleep(2000);
        server.Received();
        server.Send(c.reply);
        PumpSoon();
        EXPECT_EQ(session.state, SessionIdle);
        EXPECT_EQ(session.endReason, c.reason);
        EXPECT_FALSE(frameState.onlineActive);
        EXPECT_EQ(FailedAttemptText(session.endReason), c.failedText);
        EXPECT_EQ(LostSessionText(session.endReason), c.lostText);
        usleep(2000);
        EXPECT_TRUE(server.ReceivedOfKind(KindDisconnect).empty());  // a refusal is not answered
    }
    EXPECT_EQ(session.serverVersion, 1109);
}

// The join request (or its answer) may be lost: it is asked again every second until the
// attempt times out.
TEST_F(Session, AnUnansweredJoinIsRepeatedEverySecondAndTimesOutAfterTenSeconds) {
    UseVirtualClock(true);
    ASSERT_EQ(Connect("localhost:" + std::to_string(server.port)), 0);
    for (int frame = 0; frame < 599; ++frame) {
        AdvanceVirtualClock();
        Pump();
    }
    EXPECT_EQ(session.state, SessionConnecting);  // 9983 ms
    AdvanceVirtualClock();
    Pump();
    EXPECT_EQ(session.state, SessionIdle);
    EXPECT_EQ(session.endReason, EndNoAnswer);
    EXPECT_EQ(FailedAttemptText(session.endReason), "サーバーから応答がありません");
    usleep(2000);
    const auto hellos = server.ReceivedOfKind(KindHello);
    EXPECT_EQ(hellos.size(), 10u);  // at 0 s and at 1 s to 9 s
    for (const Datagram& hello : hellos) EXPECT_EQ(hello, BuildHello(kHelloJoin));
}

// The answer to a repeated request may come after the first answer started the game.
TEST_F(Session, ALateSecondJoinReplyChangesNothing) {
    JoinAs(2);
    usleep(2000);
    ASSERT_EQ(server.ReceivedOfKind(KindName).size(), 1u);
    FromServer(BuildJoinReply(5, 10, 3));
    EXPECT_EQ(session.state, SessionJoined);
    EXPECT_EQ(session.ownSlot, 2);
    EXPECT_EQ(playerOnline.localPlayer, &Player(2));
    usleep(2000);
    EXPECT_TRUE(server.ReceivedOfKind(KindName).empty());
}

// A break or its confirmation may be lost: after a second without one the band is fetched
// again, so the cell ends as the server has it.
TEST_F(Session, AnUnconfirmedBreakMakesItsBandBeFetchedAgain) {
    UseVirtualClock(true);
    JoinAs(0);
    MapBandMsg band{0, 0, kMapWidth, BandRows,
                    std::vector<std::uint8_t>(kMapWidth * BandRows, Earth)};
    for (band.firstRow = 0; band.firstRow < 5 * BandRows; band.firstRow += BandRows)
        FromServer(BuildMapBand(band));
    // The local break opens the cell, then tells the server.
    map.SetBlock(5, 45, Air);
    SendDigBreak(0, 5, 45);  // lost
    map.SetBlock(6, 65, Air);
    SendDigBreak(0, 6, 65);  // confirmed
    FromServer(BuildDigBroken(0, 6, 65, Earth));
    for (int frame = 0; frame < 59; ++frame) {
        AdvanceVirtualClock();
        Pump();
    }
    EXPECT_TRUE(map.IsBandLoaded(45 * CellSize));
    AdvanceVirtualClock();
    AdvanceVirtualClock();
    Pump();
    EXPECT_FALSE(map.IsBandLoaded(45 * CellSize));
    EXPECT_TRUE(map.IsBandLoaded(65 * CellSize));
    // The scan asks for it.
    server.Received();
    RequestMissingBands();
    usleep(2000);
    bool asked = false;
    for (const Datagram& request : server.ReceivedOfKind(KindBandRequest))
        asked = asked || ParseBandRequest(request) == 2;
    EXPECT_TRUE(asked);
}

TEST_F(Session, JoiningStartsAnOnlineRunAndNamesTheNameless) {
    session.ownName = "";
    JoinAs(2, 45, 3);
    EXPECT_TRUE(frameState.onlineActive);
    EXPECT_EQ(frameState.scene, ScenePlay);
    EXPECT_EQ(map.difficulty, 3);
    EXPECT_EQ(map.reachedRow, 45);
    EXPECT_EQ(map.cameraY, -480);  // the view starts at the top
    EXPECT_EQ(playerOnline.localPlayer, &Player(2));
    EXPECT_EQ(Player(2).name, "Nameless 3");
    usleep(2000);
    auto name = server.ReceivedOfKind(KindName);
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(ParseName(name[0])->name, "Nameless 3");
    EXPECT_EQ(ParseName(name[0])->slot, 2);
    // The own arrival goes to the log only.
    EXPECT_TRUE(chat.lines.empty());
    ASSERT_FALSE(ChatLogPath().empty());
    const std::string log = ReadFile(ChatLogPath());
    EXPECT_NE(log.find("] Nameless 3 としてゲームに参加！\n"), std::string::npos) << log;
    EXPECT_EQ(log.front(), '[');
}

TEST_F(Session, TheChatLogNotesTheJoinInTheLanguageShown) {
    // English for this test alone, whatever it ends with.
    struct English {
        English() {
            StartTextCatalogue(std::string(TARNOX_RUNTIME_DIR) + "/locale", Language::English);
        }
        ~English() { UseLanguage(Language::Japanese); }
    } english;
    session.ownName = "Ann";
    JoinAs(0);
    const std::string log = ReadFile(ChatLogPath());
    EXPECT_NE(log.find("] Joined the game as Ann!\n"), std::string::npos) << log;
}

TEST_F(Session, SilenceEndsAJoinedSessionAtSixtySeconds) {
    UseVirtualClock(true);
    JoinAs(0);
    server.Send(BuildStatus(kGameCodeInProgress, 1));  // heard now
    PumpSoon();
    const Millis heard = session.lastHeard;
    while (GetNowCount() - heard < 59000) {
        AdvanceVirtualClock();
        Pump();
    }
    EXPECT_EQ(session.state, SessionJoined);
    while (GetNowCount() - heard < 60000) {
        AdvanceVirtualClock();
        Pump();
    }
    EXPECT_EQ(session.state, SessionIdle);
    EXPECT_EQ(session.endReason, EndTimedOut);
    EXPECT_EQ(LostSessionText(session.endReason), "接続がタイムアウトしました");
    usleep(2000);
    EXPECT_EQ(server.ReceivedOfKind(KindDisconnect).size(), 1u);
    EXPECT_TRUE(ChatLogPath().empty());
}

TEST_F(Session, DatagramsFromAnyoneButTheServerAreDropped) {
    JoinAs(0);
    FakeServer stranger;  // the same host, another port
    stranger.SendTo(server.ClientPort(), BuildStatus(kGameCodeOver, 1));
    PumpSoon();
    EXPECT_EQ(frameState.scene, ScenePlay);
    usleep(2000);
    EXPECT_TRUE(server.ReceivedOfKind(KindStatusAck).empty());

    server.Send(BuildStatus(kGameCodeOver, 1));
    PumpSoon();
    EXPECT_EQ(frameState.scene, SceneDefeat);
    EXPECT_EQ(frameState.sceneFrames, 59);  // the jingle plays on the next frame
    usleep(2000);
    EXPECT_EQ(server.ReceivedOfKind(KindStatusAck).size(), 1u);
}

// A flood on the session's socket costs each frame a bounded read: one pump takes at most its
// budget, whoever sent them, and the server's datagrams behind the flood come in later frames.
TEST_F(Session, AFloodOnTheSocketIsReadABoundedAmountAFrame) {
    JoinAs(0);
    FakeServer stranger;
    constexpr int kFlood = kMaxSessionDatagramsPerFrame + 20;
    constexpr int kFromServer = 50;
    for (int i = 0; i < kFlood; ++i) stranger.SendTo(server.ClientPort(), BuildChat("x"));
    for (int i = 0; i < kFromServer; ++i) server.Send(BuildChat("y"));
    usleep(2000);
    static int handled;
    handled = 0;
    const auto count = [](ByteSpan) { ++handled; };
    ReceiveFromServer(count);
    EXPECT_EQ(handled, 0);
    ReceiveFromServer(count);
    EXPECT_EQ(handled, kFromServer);
    EXPECT_EQ(session.state, SessionJoined);
}

}  // namespace
}  // namespace online_test
