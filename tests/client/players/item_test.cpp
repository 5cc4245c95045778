#include <cmath>

#include "client/players/actions/popup.h"
#include "player_fixture.h"
#include "world/blast_shape.h"

namespace {

using Items = PlayerWorld;

TEST(BlastShape, ElevenWideDiscWithFallingStrength) {
    const auto& shape = BlastShape();
    EXPECT_EQ(shape.size(), 89u);  // as many cells as a server's blast report can list
    EXPECT_EQ(shape.front().dc, -5);
    EXPECT_EQ(shape.front().dr, -1);
    double weakest = 11;
    for (const BlastCell& cell : shape) {
        EXPECT_LE(cell.dc * cell.dc + cell.dr * cell.dr, 28);
        weakest = std::min(weakest, cell.factor);
        if (cell.dc == 0 && cell.dr == 0) {
            EXPECT_DOUBLE_EQ(cell.factor, 11);
        }
    }
    // The outermost cells lie at a squared distance of 26: a wooden pick still deals 5 there.
    EXPECT_NEAR(weakest, 11 - std::sqrt(26.0), 1e-12);
    EXPECT_EQ(static_cast<int>(weakest), 5);
}

// A block of rock around the cell (12, 20) with a wooden pick's bomb thrown from its centre.
TEST_F(Items, WoodenPickBlastBreaksEarthAndStoneButNotBedrock) {
    for (int row = 10; row < 31; ++row) {
        for (int column = 1; column < kMapWidth - 1; ++column) {
            map.SetBlock(column, row, column == 15 ? Bedrock : (row % 2 ? Earth : Stone));
        }
    }
    map.SetBlock(12, 20, Air);
    auto bomber = Joined(0, 12 * CellSize + 16, 20 * CellSize + 16);
    bomber->bombs = 1;
    bomber->ThrowBomb();
    EXPECT_EQ(bomber->bombs, 0);
    for (const BlastCell& cell : BlastShape()) {
        const int column = 12 + cell.dc, row = 20 + cell.dr;
        SCOPED_TRACE(testing::Message() << column << "," << row);
        EXPECT_EQ(map.GetBlock(column, row), column == 15 ? Bedrock : Air);
    }
    EXPECT_EQ(map.GetBlock(12, 26), Stone);  // outside the disc
    EXPECT_EQ(map.explosionMode, 0);
    EXPECT_GE(map.GetLight(12, 20), 14);
}

TEST_F(Items, BlastLetsAWoodenPickWearDownHardRock) {
    map.SetBlock(12, 20, HardRock);
    map.SetBlock(12, 25, HardRock);
    auto bomber = Joined(0, 12 * CellSize + 16, 20 * CellSize + 16);
    bomber->bombs = 2;
    bomber->ThrowBomb();
    EXPECT_EQ(map.GetDamage(12, 20), 11);  // the centre's full strength
    EXPECT_EQ(map.GetDamage(12, 25), 6);   // floor(1 x (11 - 5)) at the rim
    bomber->ThrowBomb();
    EXPECT_EQ(map.GetBlock(12, 20), Air);
}

TEST_F(Items, BombPressNeedsABombAndWaitsASecond) {
    auto player = Joined(0, 300, 300);
    Hold(ActionBomb);
    player->Update();
    EXPECT_DOUBLE_EQ(player->timers[BombCooldown], 0);
    // No bomb: the HUD marks the press for a moment, counted down as the cool-downs are.
    EXPECT_DOUBLE_EQ(player->timers[NoBombsMark], kNoBombsMarkFrames - 1);
    player->bombs = 3;
    Hold(ActionBomb, false);
    Hold(ActionBomb);
    player->Update();
    EXPECT_EQ(player->bombs, 2);
    EXPECT_DOUBLE_EQ(player->timers[BombCooldown], 59);
    Hold(ActionBomb, false);
    Hold(ActionBomb);
    player->Update();
    EXPECT_EQ(player->bombs, 2);
}

TEST_F(Items, GunpowderAndDiamonds) {
    map.difficulty = 0;
    auto player = Joined(0, 300, 300);
    player->TakeItem(kItemGunpowder, 300, 330);
    player->TakeItem(kItemGunpowder, 300, 330);
    EXPECT_EQ(player->bombs, 2);
    ASSERT_FALSE(popupRegistry.empty());
    EXPECT_DOUBLE_EQ(popupRegistry.back()->value, 2);  // one "Bomb + 2"
    player->TakeItem(kItemDiamond, 300, 330);
    EXPECT_EQ(player->frenzy, 1080);
    EXPECT_EQ(player->frenzyMax, 1080);
    player->frenzy = 5;
    player->TakeItem(kItemDiamond, 300, 330);  // restarts, does not add
    EXPECT_EQ(player->frenzy, 1080);
    player->TakeItem(9, 300, 330);
}

TEST_F(Items, ReviveItemHealsEveryoneAndRaisesTheFallen) {
    auto digger = Joined(0, 300, 300);
    auto hurt = Joined(1, 340, 300);
    auto fallen = Joined(2, 380, 900);
    CPlayer outsider(3);
    digger->hp = 90;
    hurt->hp = 30;
    fallen->dead = 1;
    fallen->hp = -20;
    const int popups = static_cast<int>(popupRegistry.size());
    digger->TakeItem(kItemRevive, 500, 700);
    EXPECT_DOUBLE_EQ(digger->hp, 100);
    EXPECT_DOUBLE_EQ(hurt->hp, 30 + 100.0 / 3);
    EXPECT_EQ(fallen->dead, 0);
    EXPECT_DOUBLE_EQ(fallen->x, 15 * CellSize + 16);
    EXPECT_DOUBLE_EQ(fallen->y, 21 * CellSize + 16);
    // Pop-ups only over the joined players who were healed.
    EXPECT_EQ(static_cast<int>(popupRegistry.size()) - popups, 2);
}

TEST_F(Items, BlastOreCountsAsTheBombersOwn) {
    map.SetBlock(12, 21, Copper);
    auto bomber = Joined(0, 12 * CellSize + 16, 20 * CellSize + 16);
    bomber->bombs = 1;
    bomber->ThrowBomb();
    // Copper (tier 2) alone: 6 + (3 - 0) x 6 = 24, tier 1 at 9 with 15 left.
    EXPECT_EQ(bomber->pickLevel, 1);
    EXPECT_EQ(bomber->pickExp, 15);
}

}  // namespace
