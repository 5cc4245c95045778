#include <cmath>
#include <utility>

#include "client/players/map_collision.h"
#include "player_fixture.h"

namespace {

using PlayerCollision = PlayerWorld;

struct MoveCase {
    const char* what;
    double x, y, vx, vy;
    double expectVx, expectVy;
    bool ground, left, right, ceiling;
};

// Solid cells: the floor row 10, a wall at column 14 (rows 5..9) and a ceiling at row 4.
void BuildRoom() {
    PlayerWorld::Floor(10);
    for (int row = 5; row < 10; ++row) map.SetBlock(14, row, Stone);
    PlayerWorld::Floor(4);
}

TEST_F(PlayerCollision, BoxAgainstFloorWallsAndCeiling) {
    BuildRoom();
    const double standing = StandingY(10);  // 306
    const MoveCase cases[] = {
        // Gravity's 0.3 is taken back: the box's bottom rests on the floor's top.
        {"standing still", 300, standing, 0, 0.3, 0, 0, true, false, false, false},
        {"landing from above", 300, standing - 5, 0, 8, 0, 5, true, false, false, false},
        // Walking right into the wall: stops exactly with the box's right edge on it.
        {"wall ahead", 435, 250, 4, 0, 2, 0, false, false, true, false},
        {"leaving a wall", 437, 250, -4, 0, -4, 0, false, false, false, false},
        {"wall behind", 493, 250, -8, 0, -2, 0, false, true, false, false},
        // Rising into the ceiling (row 4 ends at 160): the box's top stops at 160.
        {"ceiling", 300, 178, 0, -6, 0, -4, false, false, false, true},
        // Diagonally into the corner of floor and wall: each axis is tested at the other axis's
        // old position, so both are corrected.
        {"corner", 435, standing - 2, 4, 6, 2, 2, true, false, true, false},
        // No velocity tests both directions: touching the wall on the right counts as a hit.
        {"touching wall", 437, 250, 0, 0, 0, 0, false, false, true, false},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        CObject box;
        box.x = c.x;
        box.y = c.y;
        box.vx = c.vx;
        box.vy = c.vy;
        const Velocity v = MoveAgainstMap(box, map);
        EXPECT_DOUBLE_EQ(v.x, c.expectVx);
        EXPECT_DOUBLE_EQ(v.y, c.expectVy);
        EXPECT_EQ(box.onGround, c.ground);
        EXPECT_EQ(box.hitLeft, c.left);
        EXPECT_EQ(box.hitRight, c.right);
        EXPECT_EQ(box.hitCeiling, c.ceiling);
    }
}

TEST_F(PlayerCollision, BeyondTheSidesReadsAsTheWall) {
    for (int row = 0; row < 20; ++row) map.SetBlock(0, row, Bedrock);
    CObject box;
    box.x = 40;
    box.y = 100;
    box.vx = -20;
    const Velocity v = MoveAgainstMap(box, map);
    EXPECT_TRUE(box.hitLeft);
    EXPECT_DOUBLE_EQ(box.x + v.x, 32 + 11);
}

TEST_F(PlayerCollision, StandingPlayerKeepsStillFrameAfterFrame) {
    Floor(10);
    auto player = Joined(0, 300, StandingY(10));
    for (int frame = 0; frame < 30; ++frame) {
        player->Update();
        ASSERT_DOUBLE_EQ(player->vy, 0) << "frame " << frame;
        ASSERT_DOUBLE_EQ(player->y, StandingY(10));
        ASSERT_TRUE(player->onGround);
    }
}

TEST_F(PlayerCollision, WalkingIntoAWallStopsAtIt) {
    Floor(10);
    for (int row = 0; row < 10; ++row) map.SetBlock(14, row, Stone);
    auto player = Joined(0, 400, StandingY(10));
    player->Update();  // settle
    Hold(ActionRight);
    for (int frame = 0; frame < 40; ++frame) {
        player->Update();
        Hold(ActionRight);
    }
    EXPECT_DOUBLE_EQ(player->x, 14 * CellSize - 11);
    EXPECT_TRUE(player->hitRight);
    EXPECT_EQ(player->facing, FacingRight);
}

struct OverlapCase {
    const char* what;
    double x, y;  // the box's centre, reaching `overlap` pixels into the rock
    double overlap;
    double expectX, expectY;
    bool ground, left, right, ceiling;
};

// A box that finds itself inside a solid cell (a band or a blast put it there) steps out by the
// overlap and stops; a whole cell's shove, or a velocity through the rock, never happens.
TEST_F(PlayerCollision, ABoxInsideRockStepsOutByTheOverlapAndStops) {
    // One stone cell at column 10, row 10: pixels 320..351 both ways. The box is 22 x 28.
    map.SetBlock(10, 10, Stone);
    const OverlapCase cases[] = {
        {"feet in the cell below", 336, 320 - 14 + 5, 5, 336, 306, true, false, false, false},
        {"head in the cell above", 336, 352 + 14 - 3, 3, 336, 366, false, false, false, true},
        {"the cell on the left", 352 + 11 - 4, 336, 4, 363, 336, false, true, false, false},
        {"the cell on the right", 320 - 11 + 6, 336, 6, 309, 336, false, false, true, false},
        {"a corner of the cell below and left", 352 + 11 - 2, 320 - 14 + 7, 2, 363, 313, false,
         true, false, false},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [vx, vy] : {std::pair{0.0, 0.0}, {0.0, 0.3}, {-3.0, 5.0}, {4.0, -2.0}}) {
            CObject box;
            box.x = c.x;
            box.y = c.y;
            box.vx = vx;
            box.vy = vy;
            const Velocity v = MoveAgainstMap(box, map);
            EXPECT_DOUBLE_EQ(v.x, 0);
            EXPECT_DOUBLE_EQ(v.y, 0);
            EXPECT_DOUBLE_EQ(box.x, c.expectX);
            EXPECT_DOUBLE_EQ(box.y, c.expectY);
            EXPECT_LE(std::abs(box.x - c.x) + std::abs(box.y - c.y), c.overlap);
            EXPECT_EQ(box.onGround, c.ground);
            EXPECT_EQ(box.hitLeft, c.left);
            EXPECT_EQ(box.hitRight, c.right);
            EXPECT_EQ(box.hitCeiling, c.ceiling);
        }
    }
}

// Online, a player whose band has not arrived hangs still: no velocity is kept for later.
TEST_F(PlayerCollision, HangingWhileABandIsMissingKeepsNoVelocity) {
    auto player = Joined(0, 300, 40 * CellSize);
    frameState.onlineActive = true;
    player->vx = 3;
    player->vy = -26;
    player->Update();
    EXPECT_DOUBLE_EQ(player->vx, 0);
    EXPECT_DOUBLE_EQ(player->vy, 0);
    EXPECT_DOUBLE_EQ(player->y, 40 * CellSize);
}

}  // namespace
