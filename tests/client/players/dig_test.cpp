/*
 * Checks the tier table, then the path from a swing to its reward: DigAt hits one cell and starts
 * the cool-down, a broken ore goes to GainOre, and GainOre spends it on the pickaxe, the armour or
 * healing. Most tests call DigAt or GainOre directly to leave out input and timing; the ones that
 * hold Dig go through Update. Levels, experience and health are set by hand beforehand, so each
 * expected number can be worked out from one call.
 */
#include "client/players/actions/popup.h"
#include "client/players/tiers.h"
#include "player_fixture.h"

namespace {

using Digging = PlayerWorld;

TEST(TierTable, RowsAndTheDefaultTail) {
    // An assertion that stops the test, because the lines below index the table directly.
    ASSERT_EQ(tiers.size(), 20u);
    EXPECT_EQ(tiers[0].material, "木");
    EXPECT_EQ(tiers[0].power, 1);
    EXPECT_DOUBLE_EQ(tiers[0].digInterval, 15);
    EXPECT_EQ(tiers[4].expToReach, 108);
    EXPECT_EQ(tiers[4].defence, 16);
    EXPECT_DOUBLE_EQ(tiers[11].swingTime, 3.5);
    EXPECT_EQ(tiers[12].light, 22);
    EXPECT_EQ(tiers[13].expToReach, kUnreachableExp);
    EXPECT_EQ(tiers[13].maxHp, 1000);
    for (int tier = 14; tier < kTierCount; ++tier) {
        EXPECT_EQ(tiers[tier].material, "");
        EXPECT_EQ(tiers[tier].maxHp, 99990);
        EXPECT_DOUBLE_EQ(tiers[tier].digInterval, 8);
        EXPECT_DOUBLE_EQ(tiers[tier].swingTime, 10);
    }
    // Tier clamps its index to the table, so -3 gives the first row and 255 the last. Comparing
    // addresses also shows that it hands out the row itself and not a copy.
    EXPECT_EQ(&Tier(-3), &tiers[0]);
    EXPECT_EQ(&Tier(255), &tiers[19]);
}

// A player standing on row 10, facing down at the cell below it, holding Dig.
TEST_F(Digging, WoodenPickBreaksEarthWithTwoHitsFifteenFramesApart) {
    Floor(10, Earth);
    auto player = Joined(0, 300, StandingY(10));
    player->Update();
    std::vector<int> hitFrames;
    for (int frame = 0; frame < 40; ++frame) {
        Hold(ActionDig);
        const int damage = map.GetDamage(9, 10);
        const BlockId block = map.GetBlock(9, 10);
        player->Update();
        // The first hit shows up as damage on the cell and the breaking hit as Earth turning to
        // Air, so both are watched.
        if (map.GetDamage(9, 10) != damage || map.GetBlock(9, 10) != block) {
            hitFrames.push_back(frame);
        }
    }
    ASSERT_EQ(hitFrames.size(), 2u);
    EXPECT_EQ(hitFrames[1] - hitFrames[0], 15);
    EXPECT_EQ(map.GetBlock(9, 10), Air);
}

TEST_F(Digging, LeadNeedsABetterPickOrAFrenzy) {
    map.SetBlock(9, 10, Lead);
    auto player = Joined(0, 300, StandingY(10));
    // The point (300, 330) lies in cell (9, 10), as 300 / 32 is 9 and 330 / 32 is 10. DigAt
    // returns the block it broke, or 0 when nothing broke.
    EXPECT_EQ(player->DigAt(0, true, 300, 330, 1.0), 0);
    EXPECT_EQ(map.GetDamage(9, 10), 0);
    EXPECT_DOUBLE_EQ(player->timers[DigCooldown], 15);  // a hit that does nothing still counts
    player->frenzy = 100;
    // No Update runs here to count the cool-down down, so it is cleared by hand before the second
    // hit.
    player->timers[DigCooldown] = 0;
    player->DigAt(0, true, 300, 330, 1.0);
    EXPECT_EQ(map.GetDamage(9, 10), 1);
    EXPECT_DOUBLE_EQ(player->timers[DigCooldown], 10);  // 15 / 1.5 in frenzy
}

// Unlike the lead above, which resists but still costs a full cool-down, an empty cell leaves the
// player free to hit again at once.
TEST_F(Digging, AirStartsNoCooldown) {
    auto player = Joined(0, 300, 300);
    EXPECT_EQ(player->DigAt(0, true, 300, 330, 1.0), 0);
    EXPECT_DOUBLE_EQ(player->timers[DigCooldown], 0);
}

TEST_F(Digging, BreakingOreRewardsTheDigger) {
    map.SetBlock(9, 10, Silver);
    // One point short of breaking, so a single hit of power 1 finishes it. The reward is 57
    // experience, of which 9 pay for level 1 and 48 remain.
    map.SetDamage(9, 10, 17);
    auto player = Joined(0, 300, StandingY(10));
    player->frenzy = 10;  // silver needs pick level 2
    EXPECT_EQ(player->DigAt(0, true, 300, 330, 1.0), Silver);
    EXPECT_EQ(player->pickLevel, 1);
    EXPECT_EQ(player->pickExp, 48);
}

struct OreCase {
    const char* what;
    int pickLevel, armourLevel;
    bool shared;
    // When false the player is marked dead, which halves the shared gain: 38 becomes 19, and after
    // the 9 for tier 1 there are 10 left.
    bool present;
    int expectPickLevel, expectPickExp, expectArmourExp;
};

TEST_F(Digging, ExperienceFromOre) {
    const OreCase cases[] = {
        // 15 + (7 - 0) x 6 = 57: tier 1 (needs 9) with 48 left; tier 5 ore is above the new
        // tier, so nothing carries over.
        {"alone", 0, 0, false, true, 1, 48, 0},
        // 10 + 7 x 4 = 38 when another player broke it.
        {"shared", 0, 0, true, true, 1, 29, 0},
        // A player out of play learns half, quietly.
        {"dead, shared", 0, 0, true, false, 1, 10, 0},
        // The pickaxe is at the ore's tier: 4 x 5 + (5 - 2) x 3 = 29 to the armour.
        {"armour", 5, 2, false, true, 5, 0, 29},
    };
    for (const OreCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto player = Joined(0, 300, 300);
        player->pickLevel = c.pickLevel;
        player->armourLevel = c.armourLevel;
        player->dead = c.present ? 0 : 1;
        player->GainOre(5, c.shared);
        EXPECT_EQ(player->pickLevel, c.expectPickLevel);
        EXPECT_EQ(player->pickExp, c.expectPickExp);
        EXPECT_EQ(player->armourExp, c.expectArmourExp);
    }
}

// Experience moves on to the armour only when the ore is not above the pickaxe's new tier. Here 5
// + 3 + 3 = 11 pays 9 for the level, and the remaining 2 go over one for one.
TEST_F(Digging, LevelUpCarriesTheRestToTheArmour) {
    auto player = Joined(0, 300, 300);
    player->pickExp = 5;
    player->GainOre(1, false);  // 3 more: 8 of 9
    EXPECT_EQ(player->pickLevel, 0);
    player->GainOre(1, false);  // 11: tier 1 with 2 over, and tier 1 ore carries the rest over
    EXPECT_EQ(player->pickLevel, 1);
    EXPECT_EQ(player->pickExp, 0);
    EXPECT_EQ(player->armourExp, 2);
}

TEST_F(Digging, ArmourLevelUpRaisesHealthAndDefence) {
    auto player = Joined(0, 300, 300);
    // With the pickaxe already at the ore's tier, the whole gain goes to the armour.
    player->pickLevel = 3;
    player->armourExp = 5;
    player->hp = 50;
    player->GainOre(3, false);  // 12 + 3 x 3 = 21: 26 of 9
    EXPECT_EQ(player->armourLevel, 1);
    EXPECT_EQ(player->armourExp, 17);  // the ore is above the new armour tier: the rest stays
    EXPECT_DOUBLE_EQ(player->maxHp, 110);
    // Current health rises by 20, twice the 10 added to the maximum, so levelling up also heals.
    EXPECT_DOUBLE_EQ(player->hp, 70);
    EXPECT_DOUBLE_EQ(player->defence, 3);
}

TEST_F(Digging, OreBelowBothToolsHealsEveryonePresent) {
    auto digger = Joined(0, 300, 300);
    auto friendHere = Joined(1, 340, 300);
    auto beaten = Joined(2, 380, 300);
    // All three get the same levels and health, so being dead is the only thing that can keep the
    // last one from the 2.4 healed.
    for (CPlayer* p : {digger.get(), friendHere.get(), beaten.get()}) {
        p->pickLevel = p->armourLevel = 4;
        p->hp = 50;
    }
    beaten->dead = 1;
    digger->GainOre(2, false);
    EXPECT_DOUBLE_EQ(digger->hp, 52.4);
    EXPECT_DOUBLE_EQ(friendHere->hp, 52.4);
    EXPECT_DOUBLE_EQ(beaten->hp, 50);
}

TEST_F(Digging, OnlyTheBreakersOwnGainIsShared) {
    auto digger = Joined(0, 300, 300);
    auto other = Joined(1, 340, 300);
    digger->pickLevel = other->pickLevel = 5;
    digger->armourLevel = other->armourLevel = 1;
    // The other player gets its smaller share as a shared gain, which is not passed on again.
    // Otherwise the digger would end above its own 8.
    digger->GainOre(2, false);  // armour experience, shared with the other player
    EXPECT_EQ(digger->armourExp, 8);
    EXPECT_EQ(other->armourExp, 6);
}

// The wooden pick's 15 frames shrink to 15 / 1.5 = 10. There is no block within reach here, so the
// swing starts even when it hits nothing.
TEST_F(Digging, FrenzySwingsOneAndAHalfTimesAsOften) {
    auto player = Joined(0, 300, 300);
    player->frenzy = 500;
    Hold(ActionDig);
    player->Update();
    EXPECT_DOUBLE_EQ(player->timers[SwingLength], 10);
}

}  // namespace
