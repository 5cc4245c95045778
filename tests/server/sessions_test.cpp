#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "server/files/server_config.h"
#include "server/game/commands.h"
#include "server/game/dispatch.h"
#include "server/game/guard/request_limits.h"
#include "server/game/map_server.h"
#include "server/game/votes.h"
#include "tests/server/server_test_fixture.h"

namespace {

using server_e2e::FakeClient;
using Sessions = ServerInProcess;

TEST_F(Sessions, SilentParticipantsAreDroppedAfterTenAndSixtySeconds) {
    FakeClient quiet(port), reserved(port);
    ASSERT_EQ(Join(quiet, "Quiet"), 0);
    reserved.Send(BuildHello(kHelloJoin));
    Frame();
    ASSERT_TRUE(reserved.ReceiveKind(KindJoinReply, 200));
    // 10 s is 600 frames; the check runs every 301 frames, so the drop comes 0 to 5 s late.
    Frames(600);
    EXPECT_TRUE(Participants()[1].Connected());
    Frames(301);
    EXPECT_FALSE(Participants()[1].Connected());
    EXPECT_TRUE(reserved.ReceiveKind(KindDisconnect, 200));
    EXPECT_TRUE(Participants()[0].Connected());
    Frames(3600);
    EXPECT_FALSE(Participants()[0].Connected());
    EXPECT_TRUE(quiet.ReceiveKind(KindDisconnect, 200));
}

// A join request whose reply was lost is repeated; the repeat must not take a second slot.
TEST_F(Sessions, ARepeatedJoinFromOneAddressAndPortGetsItsOwnSlotAgain) {
    FakeClient twice(port), other(port);
    twice.Send(BuildHello(kHelloJoin));
    twice.Send(BuildHello(kHelloJoin));
    Frame();
    EXPECT_EQ((*twice.ReceiveKind(KindJoinReply, 200))[1], 0);
    EXPECT_EQ((*twice.ReceiveKind(KindJoinReply, 200))[1], 0);
    EXPECT_FALSE(Participants()[1].Connected());
    twice.Send(BuildName(0, "Twice"));
    Frame();
    EXPECT_TRUE(Participants()[0].Active());
    // A late repeat after the name changes nothing; another port is another client.
    twice.Send(BuildHello(kHelloJoin));
    other.Send(BuildHello(kHelloJoin));
    Frame();
    EXPECT_EQ((*twice.ReceiveKind(KindJoinReply, 200))[1], 0);
    EXPECT_EQ((*other.ReceiveKind(KindJoinReply, 200))[1], 1);
    EXPECT_TRUE(Participants()[0].Active());
    EXPECT_EQ(ActiveCount(), 1);
}

TEST_F(Sessions, ReservedSlotsAreLimitedPerAddressAndPerSecond) {
    std::vector<std::unique_ptr<FakeClient>> clients;
    auto Hello = [&]() -> int {
        clients.push_back(std::make_unique<FakeClient>(port));
        clients.back()->Send(BuildHello(kHelloJoin));
        Frame();
        auto reply = clients.back()->ReceiveKind(KindJoinReply, 200);
        return reply ? (*reply)[1] : -1;
    };
    // Every client here is 127.0.0.1: two unnamed slots at once, then no answer (not "full":
    // slots are free, and the client's repeat a second later may get one).
    constexpr int kNoAnswer = -1;
    EXPECT_EQ(Hello(), 0);
    EXPECT_EQ(Hello(), 1);
    EXPECT_EQ(Hello(), kNoAnswer);
    // Named slots no longer count against the address; the second's limit still holds.
    clients[0]->Send(BuildName(0, "A"));
    clients[1]->Send(BuildName(1, "B"));
    Frame();
    EXPECT_EQ(Hello(), 2);
    EXPECT_EQ(Hello(), 3);
    clients[3]->Send(BuildName(2, "C"));
    Frame();
    EXPECT_EQ(Hello(), kNoAnswer);
    Frames(60);
    EXPECT_EQ(Hello(), 4);
}

// What any sender gets back for one datagram of each kind, on the wire (28 header bytes
// counted each way): a stranger, or a slot reserved by one join request, perhaps forged, must
// get at most 1.5 times what it sent, and its messages are not fanned out to the players.
TEST_F(Sessions, StrangersAndReservedSlotsGetNoMoreThanTheySend) {
    constexpr int kHeader = 28;
    FakeClient ann(port);
    ASSERT_EQ(Join(ann, "Ann"), 0);
    PlayerStateMsg annInPlay;
    annInPlay.presence = kPresenceInPlay;
    annInPlay.health16 = 160;
    BombBlastMsg blast{1, 10, 10, 2, 500, {}};
    const std::vector<std::pair<std::string, Datagram>> kinds = {
        {"information", BuildHello(kHelloInformation)},
        {"details", BuildDetailsRequest()},
        {"details unpadded", Datagram{KindDetailsRequest}},
        {"join", BuildHello(kHelloJoin)},
        {"join, other version", BuildHello(kHelloJoin, 1109)},
        {"name of another slot", BuildName(5, "X")},
        {"status ack", BuildStatusAck()},
        {"band request", BuildBandRequest(2)},
        {"dig break", BuildDigBreak(1, 10, 10)},
        {"bomb blast", BuildBombBlast(blast)},
        {"died", BuildDied(1)},
        {"revived", BuildRevived(1)},
        {"dig hit", BuildDigHit(1, 10, 10)},
        {"chat", BuildChat("!diff 4")},
        {"vote", BuildVote(true)},
    };
    // The longest name and description there may be.
    Config().name = std::string(kMaxServerNameBytes, 'n');
    Config().description = std::string(kMaxDescriptionBytes, 'd');
    auto WireBytes = [](FakeClient& client) {
        long long bytes = 0;
        while (auto datagram = client.Receive(20)) bytes += datagram->size() + kHeader;
        return bytes;
    };
    for (bool reserved : {false, true}) {
        for (const auto& [kind, datagram] : kinds) {
            FakeClient sender(port);
            if (reserved) {
                sender.Send(BuildHello(kHelloJoin));
                Frame();
                ASSERT_EQ((*sender.ReceiveKind(KindJoinReply, 200))[1], 1) << kind;
            }
            WireBytes(ann);
            constexpr int kRepeats = 10;
            for (int i = 0; i < kRepeats; ++i) {
                sender.Send(datagram);
                ann.Send(BuildPlayerState(annInPlay));
                Frame();
            }
            long long sent = kRepeats * static_cast<long long>(datagram.size() + kHeader);
            long long back = WireBytes(sender);
            EXPECT_LE(back * 2, sent * 3)
                << kind << (reserved ? " from a reserved slot: " : " from a stranger: ") << back
                << " bytes back for " << sent;
            // Ann hears only the periodic status, never a relay for the unnamed sender.
            for (auto heard = ann.Receive(20); heard; heard = ann.Receive(20))
                EXPECT_EQ((*heard)[0], KindStatus) << kind;
            sender.Send(BuildDisconnect());
            Frame();
            Frames(60);  // a new second for the next sender's limits
            ASSERT_TRUE(Participants()[0].Active()) << kind;
        }
    }
}

TEST_F(Sessions, DetailsAreAnsweredWithTheConfiguredTextsAtABoundedRate) {
    Config().name = "坑道";
    Config().description = "ようこそ";
    FakeClient asker(port);
    for (int i = 0; i < 20; ++i) asker.Send(BuildDetailsRequest());
    Frame();
    const auto answers = asker.CollectKind(KindDetails, 50);
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(kDetailsAnswersPerSecond));
    const auto details = ParseDetails(answers[0]);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->name, "坑道");
    EXPECT_EQ(details->description, "ようこそ");
    // Its own budget: the information answers are still there.
    asker.Send(BuildHello(kHelloInformation));
    Frame();
    EXPECT_TRUE(asker.ReceiveKind(KindServerInfo, 200));
}

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A flood of requests writes a few lines per address a second and a summary of the rest, and is
// answered at a bounded rate; forged addresses by the thousand share a bounded number of lines.
TEST_F(Sessions, AFloodOfRequestsIsLoggedAndAnsweredAtABoundedRate) {
    FakeClient flooder(port);
    for (int i = 0; i < 100; ++i) flooder.Send(BuildHello(kHelloInformation));
    for (int i = 0; i < 50; ++i) flooder.Send(BuildHello(kHelloJoin));
    Frame();
    EXPECT_EQ(flooder.CollectKind(KindServerInfo, 50).size(),
              static_cast<std::size_t>(kInformationAnswersPerSecond));
    const int logged = kLoggedRequestsPerAddressPerSecond;
    EXPECT_EQ(CountOf(LogText(), "サーバー情報を送信  IP:127.0.0.1"), logged);
    EXPECT_EQ(CountOf(LogText(), "参加者が接続してきた"), 0);
    Frames(61);
    EXPECT_EQ(
        CountOf(LogText(), "127.0.0.1 からの要求 " + std::to_string(150 - logged) + " 件を省略"), 1)
        << LogText();
    flooder.Send(BuildHello(kHelloInformation));
    Frame();
    EXPECT_TRUE(flooder.ReceiveKind(KindServerInfo, 200));
    EXPECT_EQ(CountOf(LogText(), "サーバー情報を送信  IP:127.0.0.1"), logged + 1);

    std::size_t before = LogText().size();
    constexpr int kForged = 5000;
    for (int i = 0; i < kForged; ++i) {
        IPDATA forged{10, static_cast<unsigned char>(i >> 8), static_cast<unsigned char>(i), 1};
        Dispatch(forged, 9, BuildHello(kHelloInformation));
        Dispatch(forged, 9, BuildHello(kHelloJoin));
    }
    Frames(122);
    std::string flood = LogText().substr(before);
    // Two seconds, each with its logged requests (two lines at most) and one shared summary.
    EXPECT_LE(CountOf(flood, "\n"), 2 * (2 * kLoggedRequestsPerSecond + 1)) << flood;
    EXPECT_GE(CountOf(flood, "ほかのアドレス からの要求"), 1);
}

// Forged sources by the thousand, each asking once, get no more than the shared credit between
// them, and do not lock out a browser the table of addresses has no room for: it is answered as
// soon as the credit has grown again. Details answers keep a credit of their own.
TEST_F(Sessions, ForgedSourcesByTheThousandGetABoundedAnswerAndLockNoBrowserOut) {
    constexpr int kHeader = 28;
    const long long answerBytes = static_cast<long long>(BuildServerInfo({}).size()) + kHeader;
    const long long before = TrafficCounters().sent;
    constexpr int kForged = 1000;
    static_assert(kForged > kTrackedAddresses && kForged > kAnswerBurst);
    for (int i = 0; i < kForged; ++i) {
        IPDATA forged{127, 1, static_cast<unsigned char>(i >> 8), static_cast<unsigned char>(i)};
        Dispatch(forged, 9, BuildHello(kHelloInformation));
    }
    EXPECT_EQ((TrafficCounters().sent - before) / answerBytes, kAnswerBurst);
    FakeClient browser(port);
    browser.Send(BuildHello(kHelloInformation));
    browser.Send(BuildDetailsRequest());
    Frame();
    EXPECT_TRUE(browser.ReceiveKind(KindDetails, 200));
    browser.Send(BuildHello(kHelloInformation));
    Frame();
    EXPECT_TRUE(browser.ReceiveKind(KindServerInfo, 200));
}

TEST_F(Sessions, AReservedParticipantDoesNotCountTowardTheLimit) {
    Frame("maxjoin 1");
    FakeClient first(port), second(port);
    first.Send(BuildHello(kHelloJoin));
    second.Send(BuildHello(kHelloJoin));
    Frame();
    EXPECT_EQ((*first.ReceiveKind(KindJoinReply, 200))[1], 0);
    EXPECT_EQ((*second.ReceiveKind(KindJoinReply, 200))[1], 1);
}

TEST_F(Sessions, HealthFromStateReportsKillsOnceAndRevivesWithoutAnEndCheck) {
    FakeClient ann(port), bob(port);
    ASSERT_EQ(Join(ann, "Ann"), 0);
    ASSERT_EQ(Join(bob, "Bob"), 1);
    PlayerStateMsg state;
    state.slot = 0;
    state.presence = kPresenceInPlay;
    state.health16 = 16;
    state.deepestRow = 30;
    ann.Send(BuildPlayerState(state));
    Frame();
    EXPECT_TRUE(Participants()[0].inPlay);
    EXPECT_GE(ServerMap().reachedRow, 30);
    state.health16 = 0;
    ann.Send(BuildPlayerState(state));
    ann.Send(BuildPlayerState(state));
    Frame();
    EXPECT_TRUE(Participants()[0].dead);
    EXPECT_TRUE(GameEnded());
    state.health16 = 5;
    ann.Send(BuildPlayerState(state));
    Frame();
    EXPECT_FALSE(Participants()[0].dead);
    EXPECT_TRUE(GameEnded());  // only a later check finds the living player again
    // Presence 1: out of play, health and death untouched.
    state.presence = kPresenceConnected;
    state.health16 = 0;
    ann.Send(BuildPlayerState(state));
    Frame();
    EXPECT_FALSE(Participants()[0].inPlay);
    EXPECT_FALSE(Participants()[0].dead);
    EXPECT_EQ(Participants()[0].health, 5);
}

// A vote among n participants made in-process, with the initiator in slot 0.
class Votes : public ServerInProcess {
  protected:
    void Open(int voters, const std::string& command) {
        for (int slot = 0; slot < voters; ++slot) Player(slot);
        RunCommand(&Participants()[0], command);
    }
    void Cast(int slot, bool yes) {
        Datagram vote = BuildVote(yes);
        HandleVote(Participants()[slot], vote);
    }
};

TEST_F(Votes, AMajorityPassesAndHalfTheNoVotesReject) {
    Open(3, "kick 3");
    Cast(0, true);
    EXPECT_EQ(CurrentVote().decision, DecisionUndecided);
    Cast(1, true);  // 4 > 3
    EXPECT_EQ(CurrentVote().decision, DecisionPassed);
    EXPECT_EQ(CurrentVote().countdown, kDecidedVoteFrames);
    Frames(kDecidedVoteFrames);
    EXPECT_TRUE(Participants()[2].Connected());
    Frames(kVoteAftermathFrames + 1);
    EXPECT_FALSE(Participants()[2].Connected());  // carried out 61 frames after the result
    EXPECT_EQ(CurrentVote().kind, 0);
}

TEST_F(Votes, OneNoOfTwoRejects) {
    Open(2, "restart");
    Cast(1, false);  // 2 >= 2
    EXPECT_EQ(CurrentVote().decision, DecisionRejected);
}

TEST_F(Votes, TheInitiatorAloneDecides) {
    Open(1, "diff 4");
    EXPECT_EQ(CurrentVote().target, 3);
    Cast(0, true);
    EXPECT_EQ(CurrentVote().decision, DecisionPassed);
    Frames(kDecidedVoteFrames + kVoteAftermathFrames + 1);
    EXPECT_EQ(ServerMap().difficulty, 3);
}

TEST_F(Votes, AVoteNobodyAnswersIsRejectedAfter900Frames) {
    Open(2, "kick 2");
    Frames(kVoteFrames - 1);
    EXPECT_EQ(LogText().find("投票は否決された"), std::string::npos);
    Frame();
    EXPECT_NE(LogText().find("] 投票は否決された\n"), std::string::npos);
    Frames(kVoteAftermathFrames + 1);
    EXPECT_EQ(CurrentVote().kind, 0);
    EXPECT_TRUE(Participants()[1].Connected());
}

TEST_F(Votes, AKickVoteWhoseTargetLeftKicksNobodyAndANewcomerInTheSlotHasNoVote) {
    struct Case {
        const char* when;
        int yesBeforeLeaving;  // 2 of 3 pass the kick
        int framesBeforeLeaving;
    } cases[] = {
        {"while the vote is open", 0, 10},
        {"after it passed, before the kick", 2, kDecidedVoteFrames + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Open(3, "kick 3");
        for (int slot = 0; slot < c.yesBeforeLeaving; ++slot) Cast(slot, true);
        Frames(c.framesBeforeLeaving);
        LeaveParticipant(Participants()[2]);
        Participant* newcomer = TakeFreeSlot();
        ASSERT_NE(newcomer, nullptr);
        ASSERT_EQ(newcomer->slot, 2);
        MarkActive(*newcomer);
        EXPECT_EQ(newcomer->vote, VoteNotEligible);
        for (int slot = 0; slot < 3; ++slot) Cast(slot, true);
        Frame();
        EXPECT_EQ(CurrentVote().decision, DecisionRejected);
        Frames(kDecidedVoteFrames + kVoteAftermathFrames + 1);
        EXPECT_EQ(CurrentVote().kind, 0);
        EXPECT_TRUE(newcomer->Connected());
        LeaveParticipant(*newcomer);
    }
    // The vote still open when its target left announced its result as rejected at once.
    EXPECT_NE(LogText().find("] 投票は否決された\n"), std::string::npos);
    EXPECT_EQ(LogText().find("をキックした"), std::string::npos);
}

TEST_F(Votes, OutOfRangeCommandsOpenNothing) {
    for (const char* command : {"kick 9", "kick 0", "kick", "diff 5", "diff 0", "say hi",
                                "maxjoin 2", "reload", "dance"}) {
        Open(2, command);
        EXPECT_EQ(CurrentVote().kind, 0) << command;
    }
    EXPECT_EQ(LogText().find("未定義のコマンド"), std::string::npos);
}

}  // namespace
