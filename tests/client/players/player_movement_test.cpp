/*
 * Steps CPlayer through single frames on cells laid by hand and checks jumping, swimming,
 * splashing and joining. A test sets blocks in the global map, makes a player already in play with
 * Joined or a bare one that still has to join, presses keys through Hold, and reads the player's
 * fields after Update. Hold must come before the Update that is to see the key, since it just
 * changes a counter.
 */
#include "player_fixture.h"

namespace {

using PlayerMovement = PlayerWorld;

TEST_F(PlayerMovement, JumpsOnlyInTheFrameJumpIsPressed) {
    Floor(10);
    auto player = Joined(0, 300, StandingY(10));
    // One frame without the key lets the player meet the floor, so the press finds it standing.
    player->Update();
    int jumps = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // The counter reads 1, 2, 3 and so on up to 40, so just the first frame looks like a new
        // press.
        Hold(ActionJump);
        const double before = player->vy;
        player->Update();
        if (player->vy < before - 1) ++jumps;
    }
    EXPECT_EQ(jumps, 1);
    Hold(ActionJump, false);
}

TEST_F(PlayerMovement, SwimsUpAndLeapsOutAtTheSurface) {
    for (int row = 5; row <= 20; ++row) {
        for (int column = 1; column < kMapWidth - 1; ++column) map.SetBlock(column, row, Water);
    }
    auto player = Joined(0, 300, 15 * CellSize);
    player->liquidFrames = 1;  // already swimming: no splash
    double lowest = 0;
    bool leapt = false;
    for (int frame = 0; frame < 200 && !leapt; ++frame) {
        Hold(ActionJump);
        const double before = player->vy;
        player->Update();
        lowest = std::min(lowest, player->vy);
        // Strokes never push past -3 by more than one stroke's worth after drag.
        if (player->vy == -5.2) leapt = true;
        // Gravity's 0.3 is the most vy may gain in a frame; 1e-9 allows for rounding.
        ASSERT_LE(player->vy, before + 0.3 + 1e-9);
    }
    EXPECT_TRUE(leapt);
    EXPECT_LT(player->y, 6 * CellSize);
}

TEST_F(PlayerMovement, SplashesOnlyWhenFast) {
    for (int column = 1; column < kMapWidth - 1; ++column) map.SetBlock(column, 10, Water);
    struct Case {
        double vy;
        bool splash;
    };
    for (const Case c : {Case{3.0, false}, Case{8.0, true}}) {
        SCOPED_TRACE(c.vy);
        auto player = Joined(0, 300, 10 * CellSize + 2);
        player->vy = c.vy - 0.3;  // gravity brings it to c.vy before the liquid check
        // The effect lists live on across both cases, so the splash is told by growth, not by the
        // total.
        const int before = Effects();
        player->Update();
        EXPECT_EQ(player->liquidFrames, 1);
        EXPECT_EQ(player->liquidBlock, Water);
        EXPECT_EQ(Effects() > before, c.splash);
    }
}

TEST_F(PlayerMovement, DigPressJoinsFromTheDifficultyScreen) {
    frameState.scene = SceneDifficultySelect;
    CPlayer player(0);
    Hold(ActionDig);
    player.Update();
    EXPECT_TRUE(player.joined);
    EXPECT_EQ(frameState.scene, ScenePlay);
    EXPECT_DOUBLE_EQ(player.hp, player.maxHp);
    EXPECT_DOUBLE_EQ(player.x, map.spawnX - 1.5 * 160);
}

TEST_F(PlayerMovement, PlayersWithoutADeviceNeverAct) {
    CPlayer fifth(4);
    EXPECT_TRUE(fifth.HasEmptyDevice());
    const double y = fifth.y;
    fifth.Update();
    EXPECT_FALSE(fifth.joined);
    EXPECT_DOUBLE_EQ(fifth.y, y);
}

TEST_F(PlayerMovement, LateJoinerStartsBesideTheDeepestLivingPlayer) {
    map.drawCameraY = 2000;
    Floor(80);
    auto shallow = Joined(0, 300, 500);
    shallow->deepestRow = 15;
    auto deep = Joined(2, 200, 2000);
    deep->deepestRow = 62;
    deep->checkpointX = 205;
    deep->checkpointY = 2000;
    auto beaten = Joined(3, 100, 3000);
    beaten->deepestRow = 90;
    beaten->dead = 1;
    CPlayer late(1);
    late.Join();
    EXPECT_TRUE(late.joined);
    // The checkpoint (205, 2000) lies in column 6, row 62, and the joiner gets that cell's centre,
    // (208, 2000). The beaten player's row 90 is deeper but does not count.
    EXPECT_DOUBLE_EQ(late.x, 6 * CellSize + 16);
    EXPECT_DOUBLE_EQ(late.y, 62 * CellSize + 16);
    EXPECT_DOUBLE_EQ(late.hp, late.maxHp);
    EXPECT_EQ(late.invulnerable, kFreshStartFrames);

    // With nobody alive in the run there is no one to join.
    shallow->dead = deep->dead = 1;
    // The late joiner is alive by now too, so it must also be marked dead before the run is empty.
    late.dead = 1;
    CPlayer refused(4);
    refused.Join();
    EXPECT_FALSE(refused.joined);
}

}  // namespace
