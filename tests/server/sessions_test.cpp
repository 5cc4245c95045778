#include <gtest/gtest.h>

#include "server/game/commands.h"
#include "server/game/map_server.h"
#include "server/game/votes.h"
#include "tests/server/server_test_fixture.h"

namespace {

using server_e2e::FakeClient;
using Sessions = ServerInProcess;

TEST_F(Sessions, SilentParticipantsAreDroppedAfterTenAndSixtySeconds) {
    FakeClient quiet(port), reserved(port);
    ASSERT_EQ(Join(quiet, "Quiet"), 0);
    reserved.Send(BuildHello(HelloJoin));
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

TEST_F(Sessions, TwoJoinsFromOneAddressTakeTwoSlotsAndTheLowerOneAnswers) {
    FakeClient twice(port);
    twice.Send(BuildHello(HelloJoin));
    twice.Send(BuildHello(HelloJoin));
    Frame();
    EXPECT_TRUE(Participants()[0].Connected());
    EXPECT_TRUE(Participants()[1].Connected());
    twice.Send(BuildName(0, "Twice"));
    Frame();
    EXPECT_TRUE(Participants()[0].Active());
    EXPECT_FALSE(Participants()[1].Active());
}

TEST_F(Sessions, AReservedParticipantDoesNotCountTowardTheLimit) {
    Frame("maxjoin 1");
    FakeClient first(port), second(port);
    first.Send(BuildHello(HelloJoin));
    second.Send(BuildHello(HelloJoin));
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
    state.presence = PresenceInPlay;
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
    state.presence = PresenceConnected;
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
    EXPECT_EQ(CurrentVote().countdown, DecidedVoteFrames);
    Frames(DecidedVoteFrames);
    EXPECT_TRUE(Participants()[2].Connected());
    Frames(VoteAftermathFrames + 1);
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
    Frames(DecidedVoteFrames + VoteAftermathFrames + 1);
    EXPECT_EQ(ServerMap().difficulty, 3);
}

TEST_F(Votes, AVoteNobodyAnswersIsRejectedAfter900Frames) {
    Open(2, "kick 2");
    Frames(VoteFrames - 1);
    EXPECT_EQ(LogText().find("投票は否決された"), std::string::npos);
    Frame();
    EXPECT_NE(LogText().find("] 投票は否決された\n"), std::string::npos);
    Frames(VoteAftermathFrames + 1);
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
        {"after it passed, before the kick", 2, DecidedVoteFrames + 5},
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
        Frames(DecidedVoteFrames + VoteAftermathFrames + 1);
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
