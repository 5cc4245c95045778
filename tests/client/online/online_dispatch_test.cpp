// What a joined client does with each message of the server.
#include <gtest/gtest.h>

#include "client/chat/chat.h"
#include "client/online/session.h"
#include "client/players/tiers.h"
#include "tests/client/online_fixture.h"

namespace online_test {
namespace {

class Dispatch : public OnlineWorld {
  protected:
    void SetUp() override {
        OnlineWorld::SetUp();
        session.ownName = "Me";
        JoinAs(1);
        usleep(2000);
        server.Received();
    }
    // A remote player in play at (x, y).
    PlayerStateMsg InPlay(int slot, double x, double y, int health16 = 1600) {
        PlayerStateMsg state;
        state.slot = slot;
        state.presence = kPresenceInPlay;
        state.x128 = EncodePosition(x);
        state.y128 = EncodePosition(y);
        state.health16 = health16;
        state.facing = 3;
        return state;
    }
};

TEST_F(Dispatch, ServerGameStatesMoveTheScenes) {
    struct Case {
        int from;
        int code;
        int to;
    };
    const Case cases[] = {
        {ScenePlay, kGameCodeInProgress, ScenePlay},
        {ScenePlay, kGameCodeOver, SceneDefeat},
        {ScenePlay, kGameCodeCleared, SceneClear},
        {ScenePlay, kGameCodeResetting, SceneRestart},
        {ScenePlay, kGameCodeOther, ScenePlay},
        {SceneClear, kGameCodeInProgress, SceneRestart},
        {SceneDefeat, kGameCodeInProgress, SceneRestart},
        {SceneDefeat, kGameCodeOver, SceneDefeat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.code));
        ChangeScene(c.from);
        frameState.sceneFrames = 5;
        FromServer(BuildStatus(c.code, 2));
        EXPECT_EQ(frameState.scene, c.to);
        if (c.from != c.to && (c.to == SceneDefeat || c.to == SceneClear)) {
            EXPECT_EQ(frameState.sceneFrames, 59);
        }
        EXPECT_EQ(map.difficulty, 2);
    }
    // The state repeated while the defeat screen shows does not restart it.
    ChangeScene(ScenePlay);
    FromServer(BuildStatus(kGameCodeOver, 2));
    frameState.sceneFrames = 200;
    FromServer(BuildStatus(kGameCodeOver, 2));
    EXPECT_EQ(frameState.sceneFrames, 200);

    FromServer(BuildStatus(kGameCodeInProgress, 4));  // not a difficulty
    EXPECT_EQ(map.difficulty, 2);
    usleep(2000);
    EXPECT_EQ(server.ReceivedOfKind(KindStatusAck).size(), std::size(cases) + 3);
}

// The server ends a run its players voted to restart with the status a defeat has; the client
// knows it from the vote's result just before and says so instead of "Defeated".
TEST_F(Dispatch, ARunEndedByAPassedRestartVoteIsNoDefeat) {
    struct Case {
        const char* what;
        int sceneAtResult;
        VoteResultMsg result;
        int secondsUntilEnd;
        bool byVote;
    };
    const Case cases[] = {
        {"a passed restart vote", ScenePlay, {0, kVoteRestart, 0, true}, 1, true},
        {"a rejected restart vote", ScenePlay, {0, kVoteRestart, 0, false}, 1, false},
        {"a passed difficulty vote", ScenePlay, {0, kVoteDifficulty, 3, true}, 1, false},
        {"passed after the run had ended", SceneDefeat, {0, kVoteRestart, 0, true}, 1, false},
        {"a defeat long after the vote", ScenePlay, {0, kVoteRestart, 0, true}, 8, false},
    };
    UseVirtualClock(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChangeScene(c.sceneAtResult);
        FromServer(BuildVoteResult(c.result));
        ChangeScene(ScenePlay);
        for (int frame = 0; frame < 60 * c.secondsUntilEnd; ++frame) AdvanceVirtualClock();
        FromServer(BuildStatus(kGameCodeOver, 1));
        ASSERT_EQ(frameState.scene, SceneDefeat);
        EXPECT_EQ(frameState.endedByRestartVote, c.byVote);
        // The next run's end is judged afresh.
        FromServer(BuildStatus(kGameCodeInProgress, 1));
        ChangeScene(ScenePlay);
        FromServer(BuildStatus(kGameCodeOver, 1));
        EXPECT_FALSE(frameState.endedByRestartVote);
    }
}

TEST_F(Dispatch, RemotePlayersArriveMoveAndLeave) {
    FromServer(BuildJoined(3, "Bob"));
    EXPECT_EQ(Player(3).name, "Bob");
    ASSERT_EQ(chat.lines.size(), 1u);
    EXPECT_EQ(ChatLineText(chat.lines.front()), "Bob が鉱脈にやってきた！");

    FromServer(BuildPlayerState(InPlay(3, 100, 200)));
    EXPECT_TRUE(Player(3).remote);
    EXPECT_TRUE(Player(3).joined);
    EXPECT_EQ(Player(3).x, 100);
    EXPECT_EQ(Player(3).y, 200);

    // A state for our own slot changes nothing.
    FromServer(BuildPlayerState(InPlay(1, 300, 300)));
    EXPECT_NE(Player(1).x, 300);

    FromServer(BuildAbsentPlayerState(3));
    EXPECT_FALSE(Player(3).joined);
    ASSERT_EQ(chat.lines.size(), 2u);
    EXPECT_EQ(ChatLineText(chat.lines.front()), "Bob は鉱脈を去った");
    FromServer(BuildAbsentPlayerState(3));  // already gone: no second line
    EXPECT_EQ(chat.lines.size(), 2u);

    FromServer(BuildPing(3, 42));
    EXPECT_EQ(Player(3).roundTrip, 42);
}

TEST_F(Dispatch, BandsDigsAndHitsChangeTheMap) {
    MapBandMsg band{0, 40, kMapWidth, BandRows,
                    std::vector<std::uint8_t>(kMapWidth * BandRows, Earth)};
    band.cells[5] = Gold;  // row 40, column 5
    FromServer(BuildMapBand(band));
    EXPECT_EQ(map.GetBlock(5, 40), Gold);
    EXPECT_EQ(map.GetBlock(6, 59), Earth);
    EXPECT_TRUE(map.IsBandLoaded(40 * CellSize));

    // Another player's hit cracks a cell but never breaks it.
    Player(3).pickLevel = 12;
    FromServer(BuildDigHit(3, 6, 40));
    EXPECT_EQ(map.GetBlock(6, 40), Earth);
    EXPECT_GT(map.GetDamage(6, 40), 0);
    FromServer(BuildDigHit(1, 7, 40));  // our own hits are not replayed
    EXPECT_EQ(map.GetDamage(7, 40), 0);

    // Another player's break removes the cell and credits that player.
    Player(3).pickLevel = 0;
    Player(3).joined = true;
    FromServer(BuildDigBroken(3, 5, 40, Gold));
    EXPECT_EQ(map.GetBlock(5, 40), Air);
    EXPECT_GT(Player(3).pickExp + Player(3).pickLevel, 0);

    // Our own break was made locally already: the answer only credits it. Where the cell is still
    // there (a band fetched before the server took the break), its band is fetched again.
    Player(1).joined = true;
    FromServer(BuildDigBroken(1, 8, 41, Gold));
    EXPECT_EQ(map.GetBlock(8, 41), Earth);
    EXPECT_GT(Player(1).pickExp + Player(1).pickLevel, 0);
    EXPECT_FALSE(map.IsBandLoaded(41 * CellSize));
}

TEST_F(Dispatch, AnotherPlayersBlastIsReplayedAndItsListCredited) {
    MapBandMsg band{0, 0, kMapWidth, BandRows,
                    std::vector<std::uint8_t>(kMapWidth * BandRows, Earth)};
    FromServer(BuildMapBand(band));
    Player(4).bombs = 2;
    Player(4).joined = true;
    FromServer(BuildBlastResult({4, 12, 10, 0, 1, {Gunpowder, Earth}}));
    EXPECT_EQ(map.GetBlock(12, 10), Air);
    EXPECT_EQ(map.GetBlock(12, 15), Air);    // the rim, distance 5
    EXPECT_EQ(map.GetBlock(12, 16), Earth);  // beyond it
    EXPECT_EQ(Player(4).bombs, 1 + 1);       // one thrown, one picked up from the list
}

TEST_F(Dispatch, APlayerWhoseNameNeverArrivedLeavesUnannounced) {
    FromServer(BuildPlayerState(InPlay(5, 100, 200)));
    ASSERT_TRUE(Player(5).remote);
    FromServer(BuildAbsentPlayerState(5));
    EXPECT_FALSE(Player(5).joined);
    EXPECT_TRUE(chat.lines.empty());

    // Named by its profile (its Name was lost), a player is announced as it leaves.
    FromServer(BuildPlayerState(InPlay(6, 100, 200)));
    PlayerProfileMsg profile;
    profile.slot = 6;
    profile.nameGiven = true;
    profile.name = "Cid";
    FromServer(BuildPlayerProfile(profile));
    FromServer(BuildAbsentPlayerState(6));
    ASSERT_EQ(chat.lines.size(), 1u);
    EXPECT_EQ(ChatLineText(chat.lines.front()), "Cid は鉱脈を去った");
}

TEST_F(Dispatch, ChatAnnouncementsVotesAndDifficulty) {
    FromServer(*BuildChatRelay(BuildChat("hi all"), "Bob"));
    FromServer(BuildServerSay("hello"));
    ASSERT_EQ(chat.lines.size(), 2u);
    EXPECT_EQ(ChatLineText(chat.lines[1]), "Bob > hi all");
    EXPECT_EQ(ChatLineText(chat.lines[0]), "! Server > hello");
    const std::string log = ReadFile(ChatLogPath());
    EXPECT_NE(log.find("] Bob > hi all\n"), std::string::npos);
    EXPECT_NE(log.find("] ! Server > hello\n"), std::string::npos);

    FromServer(BuildVoteOpen({3, kVoteRestart, 0, 2}));
    EXPECT_EQ(session.vote.kind, kVoteRestart);
    EXPECT_EQ(session.vote.phase, 1);
    FromServer(BuildVoteTally({2, 1, 1}));
    EXPECT_EQ(session.vote.yes, 1);
    EXPECT_EQ(session.vote.no, 1);
    FromServer(BuildVoteResult({3, kVoteRestart, 0, false}));
    EXPECT_EQ(session.vote.result, -1);
    EXPECT_EQ(session.vote.phase, -1);

    FromServer(BuildDifficultyChange(0));
    EXPECT_EQ(map.difficulty, 0);
    FromServer(BuildDifficultyChange(9));
    EXPECT_EQ(map.difficulty, 0);
}

TEST_F(Dispatch, TheServersDisconnectEndsTheSession) {
    FromServer(BuildDisconnect());
    EXPECT_EQ(session.state, SessionIdle);
    EXPECT_EQ(session.endReason, EndDisconnected);
    EXPECT_TRUE(ChatLogPath().empty());
    usleep(2000);
    EXPECT_EQ(server.ReceivedOfKind(KindDisconnect).size(), 1u);
    // Nothing of a session is handled any more.
    FromServer(BuildStatus(kGameCodeOver, 1));
    EXPECT_EQ(frameState.scene, ScenePlay);
}

TEST_F(Dispatch, AKickIsToldByTheRefusalCodeBeforeTheDisconnect) {
    // The server sends both: clients that read the code say why, the others still leave.
    FromServer(BuildJoinReply(kRefusedBanned, 10, 1));
    FromServer(BuildDisconnect());
    EXPECT_EQ(session.state, SessionIdle);
    EXPECT_EQ(session.endReason, EndBanned);
    EXPECT_EQ(LostSessionText(session.endReason), "キックされました");
}

TEST_F(Dispatch, SlotsAboveSevenAndShortMessagesAreDropped) {
    const int chatLines = static_cast<int>(chat.lines.size());
    FromServer(Bytes({21, 9, 4, 'B', 'o', 'b', 0}));        // Joined for slot 9
    FromServer(Bytes({21, 3, 4, 'B', 'o', 'b'}));           // a name without its NUL
    FromServer(Bytes({16, 8, 2}));                          // a state for slot 8
    FromServer(Bytes({35, 2, 5, 0, 40}));                   // a short DigBreak
    FromServer(Bytes({33, 0, 0, 40, 0, 25, 20, 1, 1, 1}));  // a band missing its cells
    EXPECT_EQ(static_cast<int>(chat.lines.size()), chatLines);
    EXPECT_TRUE(Player(3).name.empty());
}

// A message added to the wire's table that the server sends needs a handler here: an unhandled
// kind would be dropped without a word. Before joining, the server list reads the answers to its
// requests.
TEST(DispatchTable, EveryMessageTheServerSendsHasAHandler) {
    for (const MessageEntry& entry : kMessages) {
        if (!entry.SentBy(Sender::Server)) continue;
        const bool serverListAnswer = entry.kind == KindServerInfo || entry.kind == KindDetails;
        EXPECT_TRUE(HandlesServerMessage(entry.kind) || serverListAnswer) << entry.name;
    }
    EXPECT_FALSE(HandlesServerMessage(KindHello));
    EXPECT_FALSE(HandlesServerMessage(KindDetailsRequest));
}

}  // namespace
}  // namespace online_test
