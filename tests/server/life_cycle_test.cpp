/*
 * Drives an in-process server through its game states by changing participants directly and then
 * stepping frames. Player() connects a participant without a network client, and the next frame
 * moves the game from waiting to playing, so the tests run one before they act. Results are read
 * from the state, the frame counts and the log.
 */
#include <gtest/gtest.h>

#include "server/files/server_config.h"
#include "server/game/commands.h"
#include "server/game/map_server.h"
#include "tests/server/server_test_fixture.h"

namespace {

using LifeCycle = ServerInProcess;

TEST_F(LifeCycle, ADeathEndsTheGameAfter61FramesAndTheNextWorldComes421FramesLater) {
    Participant& ann = Player(0);
    Frame();
    ASSERT_EQ(CurrentGameState(), StatePlaying);
    MarkDead(ann);
    EXPECT_TRUE(GameEnded());
    EXPECT_EQ(FramesUntilStateChanges(), 61);
    EXPECT_EQ(CurrentGameState(), StateGameOver);
    EXPECT_EQ(FramesUntilStateChanges(), 421);
    EXPECT_EQ(CurrentGameState(), StateResetting);
    Frame();
    // Still connected, so the new world starts in play.
    EXPECT_EQ(CurrentGameState(), StatePlaying);
    EXPECT_FALSE(GameEnded());
    EXPECT_FALSE(ann.dead);
    std::string log = LogText();
    EXPECT_NE(log.find("] ゲームオーバー\n"), std::string::npos);
}

TEST_F(LifeCycle, ReachingTheLastRowClearsTheGameWithTheWinnerAlive) {
    Participant& ann = Player(0);
    Frame();
    // Rows count from 0, so endDepth - 1 is the last one.
    ServerMap().reachedRow = ServerMap().endDepth - 1;
    ann.reachedEnd = true;
    // Fields set by hand trigger nothing, so the check is called here; MarkDead needs no such
    // call.
    GameEndCheck();
    EXPECT_EQ(FramesUntilStateChanges(), 61);
    EXPECT_EQ(CurrentGameState(), StateCleared);
    EXPECT_NE(LogText().find("] ゲームクリア\n"), std::string::npos);
}

TEST_F(LifeCycle, WhenTheLivingPlayerLeavesTheGameEndsAndAnEmptyServerResets) {
    Participant& ann = Player(0);
    Participant& bob = Player(1);
    Frame();
    MarkDead(ann);
    EXPECT_FALSE(GameEnded());  // Bob lives on
    // 100 frames outlast the 61 that an ended game would take to change state.
    Frames(100);
    EXPECT_EQ(CurrentGameState(), StatePlaying);
    LeaveParticipant(bob);
    EXPECT_TRUE(GameEnded());
    LeaveParticipant(ann);
    Frame();
    // With nobody left, one frame is enough: the 61 and 421 frame waits are cut short.
    EXPECT_EQ(CurrentGameState(), StateResetting);
    Frame();
    EXPECT_EQ(CurrentGameState(), StateWaiting);
    EXPECT_NE(LogText().find("] 誰も居ないので初期化\n"), std::string::npos);
}

TEST_F(LifeCycle, ARevivalDoesNotRerunTheEndCheck) {
    Participant& ann = Player(0);
    Frame();
    MarkDead(ann);
    Frames(10);
    ann.dead = false;  // as a Revived message does
    // 10 frames already ran since the death, and 10 + 51 = 61: the countdown went on unchanged.
    EXPECT_EQ(FramesUntilStateChanges(), 51);
    EXPECT_EQ(CurrentGameState(), StateGameOver);
}

TEST_F(LifeCycle, RestartActsOnlyWhilePlaying) {
    Frame();
    ASSERT_EQ(CurrentGameState(), StateWaiting);
    Frame("restart");
    EXPECT_EQ(CurrentGameState(), StateWaiting);
    Player(0);
    Frame();
    ASSERT_EQ(CurrentGameState(), StatePlaying);
    Frame("reset");
    EXPECT_EQ(CurrentGameState(), StateGameOver);
    Frame("restart");
    EXPECT_EQ(CurrentGameState(), StateGameOver);
    EXPECT_NE(LogText().find("] ゲームをリセットする\n"), std::string::npos);
}

TEST_F(LifeCycle, ANewGameWithNobodyAppliesOnlyAValidConfiguredDifficulty) {
    Config().difficulty = 3;
    NewGame();
    EXPECT_EQ(ServerMap().difficulty, 3);
    Config().difficulty = -1;  // "difficult=0" in the file
    NewGame();
    // Still 3 from the first game, so -1 was ignored.
    EXPECT_EQ(ServerMap().difficulty, 3);
    Player(0);
    // 0 is a valid difficulty, so only the participant can be what keeps 3 in place.
    Config().difficulty = 0;
    NewGame();
    EXPECT_EQ(ServerMap().difficulty, 3);  // participants present: unchanged
    EXPECT_EQ(CurrentGameState(), StatePlaying);
}

}  // namespace
